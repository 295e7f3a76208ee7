// The rules on small sides made field by field: each rule's boundary, and what a damaged record
// keeps out of the rules.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "number_text.h"
#include "side_fixture.h"

namespace vesk::checks {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

TEST(NumberText, WritesHundredthsAsTheDecoderWritesThem) {
  EXPECT_EQ(HundredthsText(5), "0.05");
  EXPECT_EQ(HundredthsText(-120), "-1.20");
  EXPECT_EQ(HundredthsText(311359182), "3113591.82");
}

struct AmountCase {
  std::uint64_t volume, price, amount;
  const char* finding;  // nullptr: none
};

TEST(AmountRule, AllowsPriceTimesHalfACentPlusACentEitherWay) {
  // 10.00 L at 8.00 is 80.00, give or take 0.05; 3.33 L at 7.77 is 25.8741, give or take 0.04885.
  const AmountCase cases[] = {
      {1000, 800, 8005, nullptr},
      {1000, 800, 7995, nullptr},
      {1000, 800, 8006, "trans 0 amount TR_AMOUNT 80.00 80.06"},
      {1000, 800, 7994, "trans 0 amount TR_AMOUNT 80.00 79.94"},
      {333, 777, 2592, nullptr},
      {333, 777, 2593, "trans 0 amount TR_AMOUNT 25.87 25.93"},
      {333, 777, 2583, nullptr},
      {333, 777, 2582, "trans 0 amount TR_AMOUNT 25.87 25.82"},
  };
  for (const auto& c : cases) {
    SideFixture side;
    side.trans = {{.number = 1, .minute = 0, .volume = c.volume, .price = c.price, .amount = c.amount}};
    const auto lines = Lines(side.Run());
    if (c.finding == nullptr) {
      EXPECT_THAT(lines, IsEmpty()) << c.amount;
    } else {
      EXPECT_THAT(lines, ElementsAreArray({std::string(c.finding)}));
    }
  }
}

struct SequenceCase {
  std::vector<std::uint64_t> numbers;
  std::vector<std::string> findings;
};

TEST(SequenceRule, ReportsSkipsRepeatsAndStepsBackOnTheLaterDelivery) {
  // Each finding followed by what it says in words: whether the number skips, repeats or steps
  // back, across the wrap after 9999 too.
  const SequenceCase cases[] = {
      {{1, 2, 3}, {}},
      {{9998, 9999, 1, 2}, {}},
      {{9999, 0, 1}, {}},
      {{5, 7, 8}, {"trans 1 sequence TR_GEN_SEQUENCE_NUMBER 6 7 / sequence number skipped"}},
      {{5, 6, 6, 7}, {"trans 2 sequence TR_GEN_SEQUENCE_NUMBER 7 6 / sequence number repeated"}},
      {{5, 6, 3, 4}, {"trans 2 sequence TR_GEN_SEQUENCE_NUMBER 7 3 / sequence number steps back"}},
      {{9999, 2}, {"trans 1 sequence TR_GEN_SEQUENCE_NUMBER 1 2 / sequence number skipped"}},
      {{0, 2}, {"trans 1 sequence TR_GEN_SEQUENCE_NUMBER 1 2 / sequence number skipped"}},
      {{9998, 3}, {"trans 1 sequence TR_GEN_SEQUENCE_NUMBER 9999 3 / sequence number skipped"}},
      {{3, 9998}, {"trans 1 sequence TR_GEN_SEQUENCE_NUMBER 4 9998 / sequence number steps back"}},
      {{500, 400}, {"trans 1 sequence TR_GEN_SEQUENCE_NUMBER 501 400 / sequence number steps back"}},
      {{500, 0}, {"trans 1 sequence TR_GEN_SEQUENCE_NUMBER 501 0 / sequence number steps back"}},
      {{9999, 9999}, {"trans 1 sequence TR_GEN_SEQUENCE_NUMBER 1 9999 / sequence number repeated"}},
  };
  for (const auto& c : cases) {
    SideFixture side;
    for (std::size_t i = 0; i < c.numbers.size(); ++i) side.trans.push_back({c.numbers[i], static_cast<int>(i)});
    std::vector<std::string> said;
    for (const Finding& f : side.Run()) said.push_back(Line(f) + " / " + std::string(FindingWords(f).english));
    EXPECT_THAT(said, ElementsAreArray(c.findings)) << ::testing::PrintToString(c.numbers);
  }
}

TEST(SequenceRule, OrdersBothFilesTogetherByEndTime) {
  SideFixture side;
  // The trans file holds its records out of time order, and number 3 is offline.
  side.trans = {{2, 1}, {1, 0}, {4, 3}};
  side.offline = {{3, 2}};
  EXPECT_THAT(Lines(side.Run()), IsEmpty());

  SideFixture withoutOffline;
  withoutOffline.trans = side.trans;
  EXPECT_THAT(Lines(withoutOffline.Run()), ElementsAreArray({"trans 2 sequence TR_GEN_SEQUENCE_NUMBER 3 4"}));
}

TEST(TotalizerRule, ComparesConsecutiveNumbersOnly) {
  SideFixture side;
  side.trans = {{1, 0}, {2, 1}, {3, 2}};
  side.RunningTotals();
  side.trans[1].totalAmount += 100;  // one record's total a unit too high: it and the next disagree
  side.trans[1].totalVolume -= 1;
  EXPECT_THAT(Lines(side.Run()), ElementsAreArray({
                                     "trans 1 totalizer TOT_VOLUME 100020.00 100019.99",
                                     "trans 1 totalizer TOT_AMOUNT 700160.00 700161.00",
                                     "trans 2 totalizer TOT_VOLUME 100029.99 100030.00",
                                     "trans 2 totalizer TOT_AMOUNT 700241.00 700240.00",
                                 }));

  SideFixture gap;
  gap.trans = {{1, 0}, {3, 1}};
  gap.RunningTotals();
  gap.trans[1].totalVolume += 500;  // after a missing delivery the totals may move by its volume
  EXPECT_THAT(Lines(gap.Run()), ElementsAreArray({"trans 1 sequence TR_GEN_SEQUENCE_NUMBER 2 3"}));
}

struct TotalsCase {
  const char* field;
  std::uint64_t value;
  std::vector<std::string> findings;
};

TEST(TotalsFileRule, AgreesWithTheLastDeliveryAndAddsUp) {
  // Three deliveries of 10.00 L for 80.00 after 100000.00 L and 700000.00.
  const TotalsCase cases[] = {
      {"TOT_LAST_TRANSACTION_NB", 9, {"total 7 totals-file TOT_LAST_TRANSACTION_NB 3 9"}},
      {"TOT_VOLUME",
       10003001,
       {"total 5 totals-file TOT_VOLUME 100030.00 100030.01", "total 5 totals-file TOT_VOLUME 100030.00 100030.01"}},
      {"TOT_OFFLINE_AMOUNT", 80001, {"total 6 totals-file TOT_AMOUNT 700240.01 700240.00"}},
      {"TOT_ONLINE_VOLUME", 9993001, {"total 5 totals-file TOT_VOLUME 100030.01 100030.00"}},
  };
  for (const auto& c : cases) {
    SideFixture side;
    side.trans = {{1, 0}, {2, 1}, {3, 2}};
    side.damageTotals = [&](std::vector<std::uint8_t>& bytes) {
      for (const auto& field : kTotalizerFields) {
        if (field.name == c.field) samplegen::PutNumber(bytes, field, c.value);
      }
    };
    EXPECT_THAT(Lines(side.Run()), ElementsAreArray(c.findings)) << c.field;
  }
}

struct KeptCase {
  const char* what;
  std::vector<PlannedDelivery> trans;
  bool offlineThere;
  bool eraseTrans;                    // every trans record all 0xFF
  std::uint64_t count, lastNumber;    // TOT_NB_OF_TRANSACTIONS, TOT_LAST_TRANSACTION_NB
  std::vector<std::uint8_t> countBytes;  // written over TOT_NB_OF_TRANSACTIONS (offset 22) when not empty
  std::vector<std::string> findings;
};

TEST(KeptRule, CountersAboveZeroNeedADeliveryKeptInFilesThatAreThere) {
  const KeptCase cases[] = {
      {"both files empty", {}, true, false, 2712, 3391, {},
       {"total 7 kept TOT_LAST_TRANSACTION_NB 0 3391", "total 8 kept TOT_NB_OF_TRANSACTIONS 0 2712"}},
      {"one counter above zero", {}, true, false, 0, 1, {}, {"total 7 kept TOT_LAST_TRANSACTION_NB 0 1"}},
      {"a board that never delivered", {}, true, false, 0, 0, {}, {}},
      // A missing file may hold them all: the dump may simply have left it out.
      {"offline file missing", {}, false, false, 2712, 3391, {}, {}},
      {"only erased records",
       {{1, 0}, {2, 1}},
       true,
       true,
       2712,
       3391,
       {},
       {"trans 0 flag   erased", "trans 1 flag   erased", "total 7 kept TOT_LAST_TRANSACTION_NB 0 3391",
        "total 8 kept TOT_NB_OF_TRANSACTIONS 0 2712"}},
      // A ring keeps the newest records only: one kept of 2712 counted is a clean side.
      {"fewer kept than counted", {{3391, 0}}, true, false, 2712, 3391, {}, {}},
      // A counter that is no number is its flag, and is not compared.
      {"count with bad digits",
       {},
       true,
       false,
       0,
       3391,
       {0x2A, 0x12},
       {"total 7 kept TOT_LAST_TRANSACTION_NB 0 3391", "total 8 flag TOT_NB_OF_TRANSACTIONS  bad-digits"}},
  };
  for (const auto& c : cases) {
    SideFixture side;
    side.trans = c.trans;
    side.transThere = true;
    side.offlineThere = c.offlineThere;
    side.damageTrans = [&](std::vector<std::uint8_t>& bytes) {
      if (c.eraseTrans) bytes.assign(bytes.size(), 0xFF);
    };
    side.damageTotals = [&](std::vector<std::uint8_t>& bytes) {
      samplegen::PutNumber(bytes, FieldNamed(kTotalizerFields, "TOT_NB_OF_TRANSACTIONS"), c.count);
      samplegen::PutNumber(bytes, FieldNamed(kTotalizerFields, "TOT_LAST_TRANSACTION_NB"), c.lastNumber);
      std::copy(c.countBytes.begin(), c.countBytes.end(), bytes.begin() + 22);
    };
    EXPECT_THAT(Lines(side.Run()), ElementsAreArray(c.findings)) << c.what;
  }
}

struct DamageCase {
  const char* what;
  std::size_t offset;                  // in the trans file
  std::vector<std::uint8_t> bytes;     // written there
  std::size_t cutTo;                   // the file's new size, 0: unchanged
  std::vector<std::string> findings;
};

TEST(FlagRule, ADamagedRecordIsAFindingAndKeptOutOfTheRulesItCannotServe) {
  constexpr std::size_t kRecord = kTransactionRecordSize;
  const DamageCase cases[] = {
      // TR_VOLUME (offset 13, its digits from 14) with a nibble A: no amount, no totalizer finding.
      {"bad volume", kRecord + 14, {0xA0}, 0, {"trans 1 flag TR_VOLUME  bad-digits"}},
      // The last record cut after END_DATETIME: it is left out, so the totals file is not compared
      // with it, and nothing follows it.
      {"cut last", 0, {}, 2 * kRecord + 90, {"trans 2 flag   cut"}},
      // An erased record has no place: the delivery it held is missing.
      {"erased",
       kRecord,
       std::vector<std::uint8_t>(kRecord, 0xFF),
       0,
       {"trans 1 flag   erased", "trans 2 sequence TR_GEN_SEQUENCE_NUMBER 2 3"}},
      // A number with bad digits keeps its place but cannot be followed.
      {"bad number", kRecord + 2, {0x0F}, 0, {"trans 1 flag TR_GEN_SEQUENCE_NUMBER  bad-digits"}},
      // END_DATETIME (offset 77) on the 13th month: no moment to place the record at.
      {"bad date",
       kRecord + 79,
       {0x13},
       0,
       {"trans 1 flag END_DATETIME  bad-date", "trans 2 sequence TR_GEN_SEQUENCE_NUMBER 2 3"}},
  };
  for (const auto& c : cases) {
    SideFixture side;
    side.trans = {{1, 0}, {2, 1}, {3, 2}};
    side.damageTrans = [&](std::vector<std::uint8_t>& bytes) {
      std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.offset));
      if (c.cutTo != 0) bytes.resize(c.cutTo);
    };
    EXPECT_THAT(Lines(side.Run()), ElementsAreArray(c.findings)) << c.what;
  }
}

TEST(FlagRule, AFlaggedTotalizerFieldIsReportedAndNotCompared) {
  SideFixture side;
  side.trans = {{1, 0}, {2, 1}};
  // TOT_AMOUNT's digits start at offset 14.
  side.damageTotals = [](std::vector<std::uint8_t>& bytes) { bytes[15] = 0xB0; };
  EXPECT_THAT(Lines(side.Run()), ElementsAreArray({"total 6 flag TOT_AMOUNT  bad-digits"}));
}

TEST(Sides, ASideWithoutDeliveryFilesHasNoFinding) {
  SideFixture side;
  side.damageTotals = [](std::vector<std::uint8_t>& bytes) { bytes.assign(bytes.size(), 0xFF); };
  EXPECT_THAT(side.Run(), IsEmpty());
}

}  // namespace
}  // namespace vesk::checks
