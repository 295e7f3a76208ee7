// Hostile contents: records cut at every length, whole files of 0x00, 0xFF or noise at the largest
// accepted size, and text fields full of control characters, broken GBK, quotes, commas and line
// breaks. Decoding must give the view's rows and columns, never a cell made of bytes outside its
// own field, and a notice whenever the file does not hold what its layout expects.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "hostile_support.h"
#include "load_log_file.h"
#include "view_kinds.h"

namespace vesk {
namespace {

constexpr std::uint8_t kKeyBytes[7] = {0x20, 0x24, 0x01, 0x31, 0x23, 0x59, 0x58};
constexpr std::string_view kKey = "20240131235958";

std::vector<ViewKind> HistoryKinds() {
  return {ViewKind::Offline, ViewKind::Transactions, ViewKind::Faults, ViewKind::Debug};
}

// Noise with a real date-time in the key field, so a filter on that date picks the record.
std::vector<std::uint8_t> DatedRecord(const RecordLayout& layout) {
  std::vector<std::uint8_t> record = hostile::SeededBytes(layout.recordSize, 1234);
  const auto keyOffset = layout.dateKey->offset;
  std::copy(std::begin(kKeyBytes), std::end(kKeyBytes), record.begin() + keyOffset);
  return record;
}

TEST(HostileDecode, HistoryRecordCutAtEveryLength) {
  for (const ViewKind kind : HistoryKinds()) {
    const ViewDescriptor& view = Describe(kind);
    const RecordLayout& layout = *view.history();
    const std::vector<std::uint8_t> whole = DatedRecord(layout);
    const DateFilter onTheKey{std::string(kKey), std::string(kKey)};
    const auto keyEnd = std::size_t{layout.dateKey->offset} + layout.dateKey->length;
    for (std::size_t cut = 1; cut < layout.recordSize; ++cut) {
      SCOPED_TRACE(std::string(view.cliName) + " cut at " + std::to_string(cut));
      std::vector<std::uint8_t> file = whole;
      file.insert(file.end(), whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));

      const DecodeResult result = DecodeView(view, file, nullptr);
      ASSERT_EQ(result.rows.rowCount(), 2u);
      ASSERT_EQ(result.rows.columnCount(), view.columnTitles.size());
      for (std::size_t column = 0; column < layout.fields.size(); ++column) {
        const FieldDef& field = layout.fields[column];
        const bool inFile = std::size_t{field.offset} + field.length <= cut;
        EXPECT_EQ(result.rows.cell(1, column), inFile ? result.rows.cell(0, column) : "") << field.name;
      }
      EXPECT_NE(result.notice.find(std::to_string(file.size())), std::string::npos) << result.notice;
      EXPECT_NE(result.notice.find(std::to_string(cut)), std::string::npos) << result.notice;

      // The cut record passes a filter on its date only when its whole date-time is in the file.
      const DecodeResult filtered = DecodeView(view, file, &onTheKey);
      EXPECT_EQ(filtered.rows.rowCount(), cut >= keyEnd ? 2u : 1u);
    }
  }
}

TEST(HostileDecode, OneRecordFileCutAtEveryLength) {
  for (const ViewKind kind : {ViewKind::Config, ViewKind::Totalizer, ViewKind::CalculatorInfo}) {
    const ViewDescriptor& view = Describe(kind);
    const std::vector<std::uint8_t> whole = hostile::SeededBytes(view.recordSize(), 99);
    const DecodeResult full = DecodeView(view, whole, nullptr);
    ASSERT_EQ(full.notice, "");
    const std::size_t value = view.columnTitles.size() - 1;
    const auto fields = view.fields();
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
      SCOPED_TRACE(std::string(view.cliName) + " cut at " + std::to_string(cut));
      const DecodeResult result = DecodeView(view, ByteSpan(whole.data(), cut), nullptr);
      ASSERT_EQ(result.rows.rowCount(), fields.size());
      for (std::size_t row = 0; row < fields.size(); ++row) {
        const bool inFile = std::size_t{fields[row].offset} + fields[row].length <= cut;
        EXPECT_EQ(result.rows.cell(row, value), inFile ? full.rows.cell(row, value) : "") << fields[row].name;
      }
      EXPECT_NE(result.notice.find(std::to_string(whole.size())), std::string::npos) << result.notice;
    }
  }
}

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >= 0xC2 && lead <= 0xDF) ? 2 : (lead >= 0xE0 && lead <= 0xEF) ? 3
                               : (lead >= 0xF0 && lead <= 0xF4) ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

struct GarbageFile {
  const char* name;
  std::vector<std::uint8_t> bytes;
};

void PrintTo(const GarbageFile& c, std::ostream* os) { *os << c.name; }

class LargestGarbage : public testing::TestWithParam<GarbageFile> {};

// Every kind decodes the largest accepted file of garbage into its full number of rows, every row
// with all its columns, every cell valid UTF-8, and no picker range shows a garbage date.
TEST_P(LargestGarbage, DecodesEveryKindWhole) {
  const auto& bytes = GetParam().bytes;
  ASSERT_EQ(bytes.size(), kMaxLogFileSize);
  const DateFilter wholeRange{"00000000000000", "99991231235959"};
  for (const ViewDescriptor& view : AllViews()) {
    SCOPED_TRACE(std::string(view.cliName));
    const DecodeResult result = DecodeView(view, bytes, nullptr);
    const std::size_t expectedRows =
        view.rowPerRecord() ? (bytes.size() + view.recordSize() - 1) / view.recordSize() : view.fields().size();
    ASSERT_EQ(result.rows.rowCount(), expectedRows);
    EXPECT_EQ(result.notice.empty(), !view.rowPerRecord() || bytes.size() % view.recordSize() == 0);
    std::size_t cellBytes = 0;
    for (std::size_t row = 0; row < result.rows.rowCount(); ++row) {
      for (std::size_t column = 0; column < view.columnTitles.size(); ++column) {
        const std::string_view cell = result.rows.cell(row, column);
        cellBytes += cell.size();
        ASSERT_TRUE(IsValidUtf8(cell)) << "row " << row << " column " << column;
      }
    }
    EXPECT_EQ(cellBytes, result.rows.textBytes());
    if (view.hasDateFilter() && GetParam().name != std::string_view("noise")) {
      EXPECT_EQ(DecodeView(view, bytes, &wholeRange).rows.rowCount(), 0u);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Hostile, LargestGarbage,
                         testing::Values(GarbageFile{"all_00", std::vector<std::uint8_t>(kMaxLogFileSize, 0x00)},
                                         GarbageFile{"all_ff", std::vector<std::uint8_t>(kMaxLogFileSize, 0xFF)},
                                         GarbageFile{"noise", hostile::SeededBytes(kMaxLogFileSize, 2024)}),
                         [](const auto& test) { return std::string(test.param.name); });

// All nibbles 0xF: the largest values each field can show, worked out by hand from the BCD rule
// (a byte 0xFF counts as 165) and not cut, wrapped or turned negative.
TEST(HostileDecode, AllFfTransactionShowsTheLargestValues) {
  const std::vector<std::uint8_t> record(130, 0xFF);
  const DecodeResult result = DecodeView(Describe(ViewKind::Transactions), record, nullptr);
  const struct {
    std::size_t column;
    std::string_view text;
  } expected[] = {
      {0, "255"},                      // one binary byte
      {2, "16665"},                    // 2 BCD bytes: 165 * 100 + 165
      {6, "1666666.65"},               // 4 BCD bytes after the skipped one, in hundredths
      {11, "0xFFFFFF"},                // checksum
      {14, "\xEF\xBF\xBD"},            // 0xFF is no GBK character: U+FFFD
      {24, "ffff-ff-ff ff:ff:ff"},     // date-time digits as they are
      {28, "165"},                     // 1 BCD byte
      {29, "16666666666.65"},          // 6 BCD bytes: 165 * 10101010101 hundredths, past 32 bits
  };
  for (const auto& cell : expected) EXPECT_EQ(result.rows.cell(0, cell.column), cell.text) << cell.column;
}

// A debug record whose FILE_NAME and TEXT hold the given bytes, with bytes right after each field
// that would show if a text ran past its field: "AB" in LINE_NB after FILE_NAME, the BCD date
// 20 24 01 31 ... (" $\x011") after TEXT.
std::vector<std::uint8_t> DebugRecordWith(std::string_view fileName, std::string_view text) {
  std::vector<std::uint8_t> record(130, 0);
  std::copy(fileName.begin(), fileName.end(), record.begin() + 2);
  record[42] = 'A';
  record[43] = 'B';
  std::copy(text.begin(), text.end(), record.begin() + 45);
  std::copy(std::begin(kKeyBytes), std::end(kKeyBytes), record.begin() + 105);
  return record;
}

struct TextCase {
  const char* name;
  std::string_view raw;       // the field's bytes
  std::string_view expected;  // the cell, UTF-8
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class HostileText : public testing::TestWithParam<TextCase> {};

TEST_P(HostileText, ShowsTheFieldsOwnBytesOnly) {
  const auto& param = GetParam();
  const ViewDescriptor& debug = Describe(ViewKind::Debug);
  if (param.raw.size() <= 40) {
    const DecodeResult inName = DecodeView(debug, DebugRecordWith(param.raw, ""), nullptr);
    EXPECT_EQ(inName.rows.cell(0, 1), param.expected) << "FILE_NAME";
    EXPECT_EQ(inName.rows.cell(0, 2), "16961");  // LINE_NB 0x4241, untouched
  }
  const DecodeResult inText = DecodeView(debug, DebugRecordWith("", param.raw), nullptr);
  EXPECT_EQ(inText.rows.cell(0, 4), param.expected) << "TEXT";
  EXPECT_EQ(inText.rows.cell(0, 5), "2024-01-31 23:59:58");
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, HostileText,
    testing::Values(
        // Quotes, commas and line breaks are the board's text; quoting them is the writers' job.
        TextCase{"csv_specials", "a,\"b\"\r\nc;d", "a,\"b\"\r\nc;d"},
        TextCase{"control_characters", "\x01\x07\t\x1b[31m\x7f", "\x01\x07\t\x1b[31m\x7f"},
        // 0x81 starts a GBK pair but 0x20 cannot end one: U+FFFD, then decoding goes on at 0x20.
        TextCase{"invalid_pair", "\x81\x20ok", "\xEF\xBF\xBD ok"},
        TextCase{"lone_ff_and_80", "\xFFx\x80", "\xEF\xBF\xBDx\xE2\x82\xAC"},
        TextCase{"gbk_chinese", "\xBC\xD3\xD3\xCD", "加油"},
        TextCase{"zero_ends_the_text", std::string_view("ab\0cd", 5), "ab"},
        // No zero byte at all: the whole field and not one byte more.
        TextCase{"full_40_no_zero", "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},
        TextCase{"full_60_no_zero", "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT",
                 "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT"},
        // A GBK lead byte as the field's last byte: its pair is cut off, never completed by the next
        // field's byte.
        TextCase{"lead_byte_at_field_end", "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT\xB0",
                 "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT\xEF\xBF\xBD"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace vesk
