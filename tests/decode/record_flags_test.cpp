// The flags beside each decoded row: which of its fields hold bytes that are not a valid value,
// whether the record is an empty slot or the partial last one. The cells themselves are checked
// by the layout samples; here only the flags are.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <utility>
#include <vector>

#include "layout_samples.h"
#include "view_kinds.h"

namespace vesk {
namespace {

using testing_samples::Bytes;

using testing_samples::DecodeBytes;

// The column indices set in a mask, for readable failures.
std::vector<std::size_t> Columns(std::uint64_t mask) {
  std::vector<std::size_t> columns;
  for (; mask != 0; mask &= mask - 1) columns.push_back(static_cast<std::size_t>(std::countr_zero(mask)));
  return columns;
}

std::vector<std::size_t> ColumnRange(std::size_t first, std::size_t last) {
  std::vector<std::size_t> columns;
  for (std::size_t column = first; column <= last; ++column) columns.push_back(column);
  return columns;
}

// A transaction record that is valid in every field: zero amounts and counters, both date-times
// real (START_DATETIME at 70, END_DATETIME at 77).
Bytes CleanTransaction() {
  return Bytes(130)
      .At(2, {0x00, 0x42})                                  // TR_GEN_SEQUENCE_NUMBER 42
      .At(70, {0x20, 0x24, 0x03, 0x01, 0x08, 0x00, 0x00})  // 2024-03-01 08:00:00
      .At(77, {0x20, 0x24, 0x03, 0x01, 0x08, 0x03, 0x17});  // 2024-03-01 08:03:17
}

// One transaction record changed from the clean one: the row's flags text and flagged columns.
TEST(RecordFlags, FieldFaultsNameTheirFieldInColumnOrder) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::string flags;
    std::vector<std::size_t> columns;
  };
  const std::vector<Case> cases = {
      {"clean", CleanTransaction(), "", {}},
      // Nibbles A to F in the digits a BCD field shows, low and high.
      {"A low, plain BCD", CleanTransaction().At(2, {0x1A, 0x00}), "bad-digits:TR_GEN_SEQUENCE_NUMBER", {2}},
      {"B high, plain BCD", CleanTransaction().At(5, {0xB0}), "bad-digits:TR_FIP_SEQUENCE_NUMBER", {3}},
      {"C in a scaled BCD's last byte", CleanTransaction().At(12, {0x0C}), "bad-digits:TR_AMOUNT", {6}},
      {"D in a one-byte BCD", CleanTransaction().At(95, {0xD0}), "bad-digits:TR_PRESET_ORIGIN", {28}},
      {"E in a scaled BCD's second byte", CleanTransaction().At(104, {0xE0}), "bad-digits:TOT_AMOUNT", {30}},
      {"F in both nibbles", CleanTransaction().At(14, {0xFF}), "bad-digits:TR_VOLUME", {7}},
      // A scaled BCD's first byte is not shown, so it is not judged.
      {"FF in a scaled BCD's unshown byte", CleanTransaction().At(8, {0xFF}).At(96, {0xAB}), "", {}},
      // Integers, checksums and texts take any byte.
      {"FF in integers, checksum and text",
       CleanTransaction().At(0, {0xFF, 0xFF}).At(24, {0xFF, 0xFF, 0xFF}).At(31, {0xFF}), "", {}},
      // A date with a nibble above 9 is a bad date, not bad digits.
      {"A in a date", CleanTransaction().At(77, {0x2A}), "bad-date:END_DATETIME", {24}},
      {"several, in column order",
       CleanTransaction().At(77, {0x20, 0x24, 0x13}).At(12, {0x0F}).At(70, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}),
       "bad-digits:TR_AMOUNT;bad-date:START_DATETIME;bad-date:END_DATETIME", {6, 23, 24}},
  };
  for (const auto& c : cases) {
    const DecodeResult decoded = DecodeBytes(ViewKind::Transactions, c.bytes);
    ASSERT_EQ(decoded.rows.rowCount(), 1u) << c.what;
    EXPECT_EQ(decoded.rows.flagsText(0), c.flags) << c.what;
    EXPECT_EQ(Columns(decoded.rows.flaggedColumns(0)), c.columns) << c.what;
  }
}

// END_DATETIME's seven bytes, each judged on a clean transaction record.
TEST(RecordFlags, DateTimesMustBeRealMoments) {
  struct Case {
    std::vector<std::uint8_t> date;  // YYYY MM DD hh mm ss as BCD
    bool real;
  };
  const Case cases[] = {
      {{0x20, 0x24, 0x02, 0x29, 0x12, 0x00, 0x00}, true},   // Feb 29 in a leap year
      {{0x20, 0x23, 0x02, 0x29, 0x12, 0x00, 0x00}, false},  // ... and in a common year
      {{0x20, 0x00, 0x02, 0x29, 0x00, 0x00, 0x00}, true},   // divisible by 400: leap
      {{0x19, 0x00, 0x02, 0x29, 0x00, 0x00, 0x00}, false},  // by 100 only: common
      {{0x20, 0x23, 0x02, 0x28, 0x23, 0x59, 0x59}, true},   // the last second of February
      {{0x20, 0x24, 0x00, 0x10, 0x00, 0x00, 0x00}, false},  // month 00
      {{0x20, 0x24, 0x13, 0x10, 0x00, 0x00, 0x00}, false},  // month 13
      {{0x20, 0x24, 0x12, 0x31, 0x00, 0x00, 0x00}, true},   // December 31
      {{0x20, 0x24, 0x04, 0x31, 0x00, 0x00, 0x00}, false},  // April 31
      {{0x20, 0x24, 0x01, 0x00, 0x00, 0x00, 0x00}, false},  // day 00
      {{0x20, 0x24, 0x01, 0x01, 0x24, 0x00, 0x00}, false},  // hour 24
      {{0x20, 0x24, 0x01, 0x01, 0x00, 0x60, 0x00}, false},  // minute 60
      {{0x20, 0x24, 0x01, 0x01, 0x00, 0x00, 0x60}, false},  // second 60
      {{0x20, 0x24, 0x01, 0x01, 0x00, 0x00, 0x0A}, false},  // a nibble above 9 in the seconds
      {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, false},  // no date at all (shown as an empty cell)
      // A year before 1000 shows without its leading zeros: no cell a reader can take for it.
      {{0x00, 0x00, 0x01, 0x01, 0x01, 0x00, 0x00}, false},  // 0000-01-01 01:00:00, shown "1010-00-00 0::"
      {{0x09, 0x99, 0x05, 0x05, 0x12, 0x12, 0x12}, false},  // 0999-05-05, shown "9990-50-51 21:21:2"
      {{0x10, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00}, true},   // 1000-01-01, shown whole
  };
  for (const auto& c : cases) {
    Bytes record = CleanTransaction();
    for (std::size_t i = 0; i < c.date.size(); ++i) record.At(77 + i, {c.date[i]});
    const DecodeResult decoded = DecodeBytes(ViewKind::Transactions, record);
    EXPECT_EQ(decoded.rows.flagsText(0), c.real ? "" : "bad-date:END_DATETIME")
        << "END_DATETIME shown as " << decoded.rows.cell(0, 24);
  }
}

// The record as a whole: an empty slot, or the partial last one of its file. Each case is a clean
// first record followed by the record under test.
TEST(RecordFlags, ErasedAndCutRecords) {
  const std::vector<std::size_t> everyColumn = ColumnRange(0, 30);
  // Fields of a transaction record not wholly in its first 61 bytes: FINAL_PRESET_AMOUNT (60-64) on.
  const std::vector<std::size_t> pastByte61 = ColumnRange(21, 30);
  std::vector<std::size_t> pastByte61AndSequence = pastByte61;
  pastByte61AndSequence.insert(pastByte61AndSequence.begin(), 2);
  // Every judged field of a transaction record when its bytes are all 0xFF, in column order.
  const std::string allFfJudged =
      "bad-digits:TR_GEN_SEQUENCE_NUMBER;bad-digits:TR_FIP_SEQUENCE_NUMBER;bad-digits:TR_AMOUNT;"
      "bad-digits:TR_VOLUME;bad-digits:TR_UNIT_PRICE;bad-digits:TR_MAX_FLOW;bad-digits:TR_AVERAGE_FLOW;"
      "bad-digits:TR_LOCAL_PRESET_AMOUNT;bad-digits:TR_LOCAL_PRESET_VOLUME;bad-digits:TR_PRESET_REMOTE_AMOUNT;"
      "bad-digits:TR_PRESET_REMOTE_VOLUME;bad-digits:FINAL_PRESET_VOLUME;bad-digits:FINAL_PRESET_AMOUNT;"
      "bad-digits:PRESET_OVERSHOOT_VOLUME;bad-date:START_DATETIME;bad-date:END_DATETIME;"
      "bad-digits:TR_LEAK_VOLUME;bad-digits:TR_IDLE_VOLUME;bad-digits:TR_PRESET_ORIGIN;"
      "bad-digits:TOT_VOLUME;bad-digits:TOT_AMOUNT";
  struct Case {
    const char* what;
    Bytes second;
    std::string flags;
    std::vector<std::size_t> columns;
    std::uint8_t kinds;
  };
  const std::vector<Case> cases = {
      {"all 0xFF", Bytes(130, 0xFF), "erased", everyColumn, kFlagErased},
      {"all 0x00", Bytes(130, 0x00), "erased", everyColumn, kFlagErased},
      // One byte other than the rest, even in the tail no field reads, makes it data again.
      {"0xFF but one byte of the unread tail", Bytes(130, 0xFF).At(120, {0xFE}), allFfJudged,
       {2, 3, 6, 7, 8, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26, 27, 28, 29, 30}, kFlagBadDigits | kFlagBadDate},
      {"0x00 but one integer", Bytes(130, 0x00).At(0, {0x01}), "bad-date:START_DATETIME;bad-date:END_DATETIME",
       {23, 24}, kFlagBadDate},
      // The generator's --max-size tail: the first 61 bytes of a clean record.
      {"cut", Bytes(61).At(2, {0x00, 0x43}), "cut", pastByte61, kFlagCut},
      {"cut, with a bad field inside", Bytes(61).At(2, {0x00, 0x4C}), "cut;bad-digits:TR_GEN_SEQUENCE_NUMBER",
       pastByte61AndSequence, kFlagCut | kFlagBadDigits},
      // An erased slot the file ends in stays an erased slot: "erased" stands alone.
      {"cut and all 0xFF", Bytes(61, 0xFF), "erased", everyColumn, kFlagErased},
  };
  for (const auto& c : cases) {
    const DecodeResult decoded = DecodeBytes(ViewKind::Transactions, CleanTransaction().Then(c.second));
    ASSERT_EQ(decoded.rows.rowCount(), 2u) << c.what;
    EXPECT_EQ(decoded.rows.flagsText(0), "") << c.what;
    EXPECT_EQ(decoded.rows.flagsText(1), c.flags) << c.what;
    EXPECT_EQ(Columns(decoded.rows.flaggedColumns(1)), c.columns) << c.what;
    EXPECT_EQ(decoded.rows.flagKinds(1), c.kinds) << c.what;
    ASSERT_EQ(decoded.rows.flaggedRows().size(), 1u) << c.what;
    EXPECT_EQ(decoded.rows.flaggedRows()[0].row, 1u) << c.what;
  }

  // A fault record cut after its last shown field (at 30 of 64 bytes) is still the partial one.
  const Bytes faultTail = Bytes(64).At(12, {0x20, 0x24, 0x01, 0x01, 0, 0, 0}).Then(
      Bytes(30).At(12, {0x20, 0x24, 0x01, 0x02, 0, 0, 0}));
  const DecodeResult faults = DecodeBytes(ViewKind::Faults, faultTail);
  ASSERT_EQ(faults.rows.rowCount(), 2u);
  EXPECT_EQ(faults.rows.flagsText(0), "");
  EXPECT_EQ(faults.rows.flagsText(1), "cut");
  EXPECT_EQ(faults.rows.flaggedColumns(1), 0u) << "every field is in the file";
}

// A one-record file's rows are its fields: each carries its own field's flags, in the value column.
TEST(RecordFlags, OneRecordFilesFlagEachFieldsRow) {
  constexpr std::size_t kTotVolumeRow = 5;  // TOT_VOLUME, bytes 6-12
  struct Case {
    const char* what;
    ViewKind kind;
    Bytes bytes;
    // The flags of every row, or one text for rows with no entry of their own.
    std::vector<std::pair<std::size_t, std::string>> rows;
    std::string otherRows;
  };
  const std::vector<Case> cases = {
      {"clean totalizer", ViewKind::Totalizer, Bytes(66).At(0, {0x01}).At(12, {0x99}), {}, ""},
      {"bad digits in TOT_VOLUME", ViewKind::Totalizer, Bytes(66).At(0, {0x01}).At(12, {0x9A}),
       {{kTotVolumeRow, "bad-digits:TOT_VOLUME"}}, ""},
      {"erased totalizer (0xFF)", ViewKind::Totalizer, Bytes(66, 0xFF), {}, "erased"},
      {"erased totalizer (0x00)", ViewKind::Totalizer, Bytes(66, 0x00), {}, "erased"},
      {"erased configuration", ViewKind::Config, Bytes(139, 0xFF), {}, "erased"},
      // Texts take any byte: identification texts of 0xFF with one other byte are not flagged.
      {"identification of 0xFF but one byte", ViewKind::CalculatorInfo, Bytes(47, 0xFF).At(0, {'V'}), {}, ""},
      // A short file: the rows of the fields it holds wholly are judged, the rest are cut.
      {"10 bytes", ViewKind::Totalizer, Bytes(10, 0x11), {{0, ""}, {1, ""}, {2, ""}, {3, ""}, {4, ""}}, "cut"},
      {"10 bytes, erased", ViewKind::Totalizer, Bytes(10, 0xFF), {}, "erased"},
      {"no bytes", ViewKind::Totalizer, Bytes(0), {}, "cut"},
  };
  for (const auto& c : cases) {
    const DecodeResult decoded = DecodeBytes(c.kind, c.bytes);
    const std::uint64_t valueColumn = std::uint64_t{1} << (decoded.rows.columnCount() - 1);
    for (std::size_t row = 0; row < decoded.rows.rowCount(); ++row) {
      std::string expected = c.otherRows;
      for (const auto& [which, flags] : c.rows) {
        if (which == row) expected = flags;
      }
      EXPECT_EQ(decoded.rows.flagsText(row), expected) << c.what << ", row " << row;
      EXPECT_EQ(decoded.rows.flaggedColumns(row), expected.empty() ? 0 : valueColumn) << c.what << ", row " << row;
    }
  }
}

// Batches carry the same flags as one whole decode, on their own rows, and the date filter's rows
// carry the flags of the records they show.
TEST(RecordFlags, BatchesAndFilteredRowsKeepTheirRecordsFlags) {
  const std::vector<std::uint8_t> file = CleanTransaction()
                                             .Then(CleanTransaction().At(12, {0x0A}))  // bad TR_AMOUNT
                                             .Then(Bytes(130, 0xFF))
                                             .Then(CleanTransaction())
                                             .Then(CleanTransaction().At(2, {0xF0}).At(77, {0x20, 0x25}))
                                             .Then(Bytes(77).At(2, {0x00, 0x01}));  // START_DATETIME in, zero
  const auto& view = Describe(ViewKind::Transactions);
  const DecodeResult whole = DecodeView(view, ByteSpan(file), nullptr);
  const std::vector<std::string> expected = {"", "bad-digits:TR_AMOUNT", "erased", "",
                                             "bad-digits:TR_GEN_SEQUENCE_NUMBER", "cut;bad-date:START_DATETIME"};
  ASSERT_EQ(whole.rows.rowCount(), expected.size());
  for (std::size_t row = 0; row < expected.size(); ++row) EXPECT_EQ(whole.rows.flagsText(row), expected[row]) << row;

  std::vector<std::string> batched;
  DecodeViewInBatches(view, ByteSpan(file), nullptr, 4, [&](const RowTable& batch) {
    for (std::size_t row = 0; row < batch.rowCount(); ++row) batched.emplace_back(batch.flagsText(row));
  });
  EXPECT_EQ(batched, expected);

  // Only the record that ended in 2025 passes; it is row 0 of the filtered rows.
  const DateFilter in2025{"20250101000000", "20251231235959"};
  const DecodeResult filtered = DecodeView(view, ByteSpan(file), &in2025);
  ASSERT_EQ(filtered.rows.rowCount(), 1u);
  EXPECT_EQ(filtered.rows.flagsText(0), "bad-digits:TR_GEN_SEQUENCE_NUMBER");
  EXPECT_EQ(filtered.rows.flaggedRows().size(), 1u);
}

TEST(RecordFlags, AnEmptyHistoryFileHasANoticeAndNoRows) {
  for (const auto& view : AllViews()) {
    if (!view.rowPerRecord()) continue;
    const DecodeResult decoded = DecodeView(view, ByteSpan(), nullptr);
    EXPECT_EQ(decoded.rows.rowCount(), 0u) << view.cliName;
    EXPECT_NE(decoded.notice.find("0 字节"), std::string::npos) << view.cliName << ": " << decoded.notice;
    const std::string batchedNotice = DecodeViewInBatches(view, ByteSpan(), nullptr, 8, [&](const RowTable&) {
      ADD_FAILURE() << "no batch for a file without records";
    });
    EXPECT_EQ(batchedNotice, decoded.notice) << view.cliName;
  }
}

}  // namespace
}  // namespace vesk
