// Files that do not hold what their layout expects (one-record files cut short, a history whose
// last record is partial), and the date filter of the history views.
#include <gtest/gtest.h>

#include <vector>

#include "date_filter.h"
#include "layout_samples.h"
#include "transaction_layout.h"
#include "view_kinds.h"

namespace vesk {
namespace {

using FileBytes = std::vector<std::uint8_t>;

using testing_samples::DecodeBytes;

// A field that is not wholly in the file shows an empty cell, never a value made from bytes the
// file does not have; the fields before it decode as usual.
TEST(ShortOneRecordFile, ShowsEveryRowWithEmptyCellsPastTheEndAndANotice) {
  struct Case {
    ViewKind kind;
    std::size_t size;          // bytes in the file, each 0x11
    std::size_t rows;          // rows the view always shows
    std::size_t lastFilled;    // the last row whose field lies wholly in the file
    std::string lastFilledText;
  };
  const Case cases[] = {
      // Config: CFG_PRESET_VOLUME_MIN (41-45) is in a 50-byte file, CFG_PRESET_VOLUME_MAX (46-50) is not.
      {ViewKind::Config, 50, 56, 31, "111111.11"},
      // Totalizer: TOT_VOLUME (6-12) is cut by a 10-byte file.
      {ViewKind::Totalizer, 10, 15, 4, "\x11"},
      // Identification: the serial (3-14) is cut by a 10-byte file; no partial text is shown.
      {ViewKind::CalculatorInfo, 10, 6, 0, "\x11\x11\x11"},
      {ViewKind::Config, 138, 56, 54, "11111111"},
  };
  for (const auto& c : cases) {
    const auto& view = Describe(c.kind);
    const DecodeResult decoded = DecodeBytes(c.kind, FileBytes(c.size, 0x11));
    const std::size_t value = view.columnTitles.size() - 1;
    ASSERT_EQ(decoded.rows.rowCount(), c.rows) << view.cliName;
    EXPECT_EQ(decoded.rows.cell(c.lastFilled, value), c.lastFilledText) << view.cliName;
    for (std::size_t row = c.lastFilled + 1; row < c.rows; ++row) {
      EXPECT_EQ(decoded.rows.cell(row, value), "") << view.cliName << " row " << row;
      EXPECT_NE(decoded.rows.cell(row, value - 1), "") << "the field name still shows";
    }
    EXPECT_NE(decoded.notice.find(std::to_string(c.size)), std::string::npos) << decoded.notice;
    EXPECT_NE(decoded.notice.find(std::to_string(view.recordSize())), std::string::npos) << decoded.notice;
  }
}

TEST(ShortOneRecordFile, EmptyFileShowsNamesOnly) {
  const DecodeResult decoded = DecodeBytes(ViewKind::Totalizer, {});
  ASSERT_EQ(decoded.rows.rowCount(), 15u);
  EXPECT_EQ(decoded.rows.cell(0, 0), "TOT_GEN_SEQ_NB");
  for (std::size_t row = 0; row < 15; ++row) EXPECT_EQ(decoded.rows.cell(row, 1), "");
  EXPECT_NE(decoded.notice, "");
}

// 130 bytes, END_DATETIME (77-83) set to key, everything else 0x01.
FileBytes Transaction(std::initializer_list<std::uint8_t> key) {
  FileBytes record(130, 0x01);
  std::copy(key.begin(), key.end(), record.begin() + 77);
  return record;
}

FileBytes Concat(std::initializer_list<FileBytes> parts) {
  FileBytes all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(PartialLastRecord, ShowsTheFieldsInsideTheFileAndANotice) {
  FileBytes bytes = Concat({Transaction({0x20, 0x24, 0x01, 0x01, 0, 0, 0}), FileBytes(80, 0x02)});
  const DecodeResult decoded = DecodeBytes(ViewKind::Transactions, bytes);
  ASSERT_EQ(decoded.rows.rowCount(), 2u);
  EXPECT_EQ(decoded.rows.cell(1, 2), "202");            // TR_GEN_SEQUENCE_NUMBER at 2-3
  // START_DATETIME at 70-76: 02 02 ... gives the digits "2020202020202" (the leading 0 goes).
  EXPECT_EQ(decoded.rows.cell(1, 23), "2020-20-20 20:20:2");
  EXPECT_EQ(decoded.rows.cell(1, 24), "");  // END_DATETIME at 77-83 is cut by the end at 80
  EXPECT_EQ(decoded.rows.cell(1, 30), "");  // TOT_AMOUNT
  EXPECT_EQ(decoded.rows.sourceOffset(1), 130u);
  EXPECT_NE(decoded.notice.find("210"), std::string::npos) << decoded.notice;
  EXPECT_NE(decoded.notice.find("130"), std::string::npos) << decoded.notice;
}

TEST(PartialLastRecord, NeverPassesAFilterWithoutItsWholeKey) {
  const DateFilter everything{"00000000000000", "99991231235959"};
  // The key lies wholly in a 100-byte tail, not in a 80-byte one.
  const FileBytes keyInside = Concat({Transaction({0x20, 0x24, 0x01, 0x01, 0, 0, 0}), FileBytes(100, 0x02)});
  const FileBytes keyCut = Concat({Transaction({0x20, 0x24, 0x01, 0x01, 0, 0, 0}), FileBytes(80, 0x02)});
  EXPECT_EQ(DecodeBytes(ViewKind::Transactions, keyInside, &everything).rows.rowCount(), 2u);
  EXPECT_EQ(DecodeBytes(ViewKind::Transactions, keyCut, &everything).rows.rowCount(), 1u);
  // Faults: a 15-byte tail ends before DATE_TIME (12-18).
  FileBytes faults(64 + 15, 0x00);
  std::fill(faults.begin() + 12, faults.begin() + 19, std::uint8_t{0x20});
  std::fill(faults.begin() + 64 + 12, faults.end(), std::uint8_t{0x20});
  const DecodeResult decodedFaults = DecodeBytes(ViewKind::Faults, faults, &everything);
  EXPECT_EQ(decodedFaults.rows.rowCount(), 1u);
  EXPECT_EQ(DecodeBytes(ViewKind::Faults, faults).rows.rowCount(), 2u);
}

TEST(DateFilter, BoundsInclusiveByteWiseAndEmptyKeyExcluded) {
  const DateFilter january{"20240101000000", "20240131235959"};
  struct Case {
    std::string key;
    bool passes;
  };
  const Case cases[] = {
      {"20240101000000", true},  {"20240131235959", true},  {"20240115120000", true},
      {"20231231235959", false}, {"20240201000000", false}, {"", false},
      // A key that lost leading zeros is compared as it is, not padded: "2024" sorts after the
      // start, and "202401" is a prefix of it, so it sorts before.
      {"2024", false},           {"2024013", true},         {"2a240101000000", false},
  };
  for (const auto& c : cases) EXPECT_EQ(PassesDateFilter(c.key, january), c.passes) << '"' << c.key << '"';

  const DateFilter upsideDown{"20240131235959", "20240101000000"};
  for (const auto& c : cases) EXPECT_FALSE(PassesDateFilter(c.key, upsideDown)) << c.key;
}

TEST(DateFilter, FilterTextIsFourteenZeroPaddedDigits) {
  EXPECT_EQ(FilterText(2024, 1, 31, 23, 59, 58), "20240131235958");
  EXPECT_EQ(FilterText(999, 1, 2, 3, 4, 5), "09990102030405");
}

TEST(DateFilter, HistoryRowsPassingTheFilterAreNumberedWithoutGaps) {
  // Records stamped around a January filter; the row for each record that passes follows the one
  // before it, whatever was skipped in between.
  const FileBytes bytes = Concat({
      Transaction({0x20, 0x24, 0x01, 0x01, 0x00, 0x00, 0x00}),  // on the start bound
      Transaction({0x20, 0x23, 0x12, 0x31, 0x23, 0x59, 0x59}),  // one second early
      Transaction({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}),  // no date: empty key
      Transaction({0x20, 0x24, 0x01, 0x31, 0x23, 0x59, 0x59}),  // on the end bound
      Transaction({0x20, 0x24, 0x02, 0x01, 0x00, 0x00, 0x00}),  // one second late
      Transaction({0x00, 0x19, 0x01, 0x01, 0x00, 0x00, 0x00}),  // key "190101000000", compared unpadded
  });
  const DateFilter filter{"18000101000000", "20240131235959"};
  const DecodeResult decoded = DecodeBytes(ViewKind::Transactions, bytes, &filter);
  ASSERT_EQ(decoded.rows.rowCount(), 4u);
  const std::size_t expectedOffsets[] = {0, 130, 390, 650};
  for (std::size_t row = 0; row < 4; ++row) EXPECT_EQ(decoded.rows.sourceOffset(row), expectedOffsets[row]);
  EXPECT_EQ(decoded.rows.cell(2, 24), "2024-01-31 23:59:59");
  EXPECT_EQ(decoded.rows.cell(3, 24), "1901-01-00 00:00:");

  const DateFilter january{"20240101000000", "20240131235959"};
  EXPECT_EQ(DecodeBytes(ViewKind::Transactions, bytes, &january).rows.rowCount(), 2u);
  const DateFilter startAfterEnd{"20240131235959", "20240101000000"};
  EXPECT_EQ(DecodeBytes(ViewKind::Transactions, bytes, &startAfterEnd).rows.rowCount(), 0u);
  EXPECT_EQ(DecodeBytes(ViewKind::Transactions, bytes).rows.rowCount(), 6u);
}

TEST(DateFilter, EveryHistoryFiltersOnItsOwnDateAndTheOthersIgnoreIt) {
  const DateFilter nothing{"30000101000000", "30000101000000"};
  for (const auto& view : AllViews()) {
    const FileBytes bytes(view.recordSize() * 2, 0x20);  // every date-time reads 2020-20-20 20:20:20
    const auto rows = DecodeView(view, ByteSpan(bytes), &nothing).rows.rowCount();
    if (view.hasDateFilter()) {
      EXPECT_EQ(rows, 0u) << view.cliName;
    } else {
      EXPECT_GT(rows, 0u) << view.cliName;
    }
  }
}

}  // namespace
}  // namespace vesk
