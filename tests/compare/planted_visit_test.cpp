// vesk_samplegen --visit: a later visit of the same station shows only what every visit changes,
// a planted one each planted difference where it was planted and no other finding, and a series
// of three dumps is compared each with the next, in time order whatever the order given.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "planted_visit.h"
#include "side_files.h"
#include "station.h"
#include "temp_folder.h"
#include "visit_fixture.h"

namespace vesk::compare {
namespace {

// A station's dump of the visit, written into a folder of the test's.
std::filesystem::path WriteVisit(const TempFolder& folder, const std::string& name, samplegen::StationOptions options) {
  const auto path = folder.path() / name;
  samplegen::WriteFiles(path, samplegen::GenerateStation(options));
  return path;
}

std::string Where(std::string_view side, std::string_view kind, std::ptrdiff_t record, std::string_view check,
                  std::string_view field) {
  return std::string(side) + " " + std::string(kind) + " " + (record < 0 ? "-" : std::to_string(record)) + " " +
         std::string(check) + " " + std::string(field);
}

std::string Where(const Difference& d) {
  return Where(d.side, Describe(d.kind).cliName, d.record ? static_cast<std::ptrdiff_t>(*d.record) : -1,
               CheckName(d.check), d.field);
}

// What every later visit changes, per side: one operational setting, and the prices when the
// visit passed a change of them; the totalizers' growth is listed (reconciled, so no finding).
void ExpectOnlyAVisitsChanges(const std::vector<Difference>& changes, bool priceChanged) {
  for (const std::string_view side : kSides) {
    std::vector<std::string> fields;
    for (const auto& d : changes) {
      if (d.side == side && d.kind == ViewKind::Config) fields.push_back(d.field);
      if (d.side == side && d.kind != ViewKind::Config) {
        EXPECT_EQ(d.kind, ViewKind::Totalizer) << Where(d);
        EXPECT_THAT(d.later, ::testing::Not(::testing::HasSubstr("variance -"))) << Where(d);
      }
    }
    std::vector<std::string> expected{"CFG_TIME_MAX_AUTHORIZED"};
    if (priceChanged) expected.insert(expected.end(), {"OP_VESK_UNIT_PRICE_PROD_1", "OP_VESK_UNIT_PRICE_PROD_2"});
    EXPECT_THAT(fields, ::testing::ElementsAreArray(expected)) << side;
  }
}

TEST(PlantedVisit, EveryPlantedDifferenceIsFoundWhereItWasPlantedAndNoOtherFinding) {
  struct Case {
    std::size_t records, visit;
  };
  for (const Case c : {Case{200, 40}, Case{60, 12}, Case{1000, 300}}) {
    TempFolder folder;
    const auto first = WriteVisit(folder, "first", {.records = c.records});
    const auto later = WriteVisit(folder, "later", {.records = c.records, .plant = true, .visit = c.visit});
    std::vector<Dump> dumps;
    dumps.push_back(LoadDump(later));  // given in the wrong order: the time order puts it right
    dumps.push_back(LoadDump(first));
    const Comparison comparison = CompareDumps(std::move(dumps), {});
    ASSERT_EQ(comparison.dumps[0].folder(), first);

    std::vector<std::string> found, planted;
    std::vector<Difference> changes;
    for (const auto& d : comparison.differences) {
      if (IsFinding(d.check)) {
        found.push_back(Where(d));
      } else {
        changes.push_back(d);
      }
    }
    for (const auto& p : samplegen::PlantedVisitDifferences({.records = c.records, .plant = true, .visit = c.visit})) {
      planted.push_back(Where(p.side, p.kind, p.record, p.check, p.field));
    }
    std::sort(found.begin(), found.end());
    std::sort(planted.begin(), planted.end());
    EXPECT_THAT(found, ::testing::ElementsAreArray(planted)) << c.records << " " << c.visit;
    ExpectOnlyAVisitsChanges(changes, c.visit > samplegen::kVisitFirstPriceChange);

    // What the findings say, beyond where they are.
    for (const auto& d : comparison.differences) {
      if (d.check == DifferenceCheck::Variance) {
        EXPECT_THAT(d.later, ::testing::HasSubstr("variance 1.00 ("));
      }
      if (d.check == DifferenceCheck::NotReconcilable) {
        EXPECT_EQ(d.later, "not reconcilable: 3 deliveries not in either dump");
      }
      if (d.check == DifferenceCheck::TotalizerDecrease) {
        EXPECT_EQ(ParseCellValue(d.earlier, ValueType::Decimal2)->number -
                      ParseCellValue(d.later, ValueType::Decimal2)->number,
                  100);
      }
    }
  }
}

TEST(PlantedVisit, ASeriesOfThreeIsComparedEachWithTheNextInTimeOrder) {
  TempFolder folder;
  const auto first = WriteVisit(folder, "first", {});
  const auto second = WriteVisit(folder, "second", {.visit = 40});
  const auto third = WriteVisit(folder, "third", {.visit = 80});
  std::vector<Dump> dumps;
  for (const auto& path : {third, first, second}) dumps.push_back(LoadDump(path));
  const Comparison comparison = CompareDumps(std::move(dumps), {});
  ASSERT_EQ(comparison.dumps.size(), 3u);
  EXPECT_EQ(comparison.dumps[0].folder(), first);
  EXPECT_EQ(comparison.dumps[1].folder(), second);
  EXPECT_EQ(comparison.dumps[2].folder(), third);
  EXPECT_FALSE(comparison.anyFinding());
  for (const std::size_t later : {1u, 2u}) {
    std::vector<Difference> pair;
    std::copy_if(comparison.differences.begin(), comparison.differences.end(), std::back_inserter(pair),
                 [&](const Difference& d) { return d.laterDump == later && d.earlierDump == later - 1; });
    ExpectOnlyAVisitsChanges(pair, true);
    // Each pair reconciles its own forty deliveries per side.
    EXPECT_EQ(std::count_if(pair.begin(), pair.end(),
                            [](const Difference& d) {
                              return d.field == "TOT_NB_OF_TRANSACTIONS" && d.earlier == "40" && d.later == "40; variance 0";
                            }),
              2);
  }
}

TEST(PlantedVisit, TakenAsGivenTheOlderDumpComesSecondAndItsTotalizersGoBack) {
  TempFolder folder;
  const auto first = WriteVisit(folder, "first", {});
  const auto second = WriteVisit(folder, "second", {.visit = 40});
  std::vector<Dump> dumps;
  dumps.push_back(LoadDump(second));
  dumps.push_back(LoadDump(first));
  const Comparison comparison = CompareDumps(std::move(dumps), {.side = "B", .asGiven = true});
  EXPECT_EQ(comparison.dumps[0].folder(), second);
  std::set<std::string> decreased;
  for (const auto& d : comparison.differences) {
    EXPECT_EQ(d.side, "B");
    if (d.check == DifferenceCheck::TotalizerDecrease) decreased.insert(d.field);
  }
  EXPECT_TRUE(decreased.count("TOT_VOLUME") == 1 && decreased.count("TOT_AMOUNT") == 1);
}

}  // namespace
}  // namespace vesk::compare
