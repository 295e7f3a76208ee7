#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <vector>

#include "row_fixture.h"
#include "row_writer.h"
#include "terminal_text.h"

namespace vesk {
namespace {

struct WidthCase {
  std::string_view text;
  std::size_t width;
  std::string_view shown;
};

TEST(TerminalText, MeasuresDisplayWidthAndShowsControlsVisibly) {
  const WidthCase cases[] = {
      {"", 0, ""},
      {"ABC 123", 7, "ABC 123"},
      {"中文", 4, "中文"},                   // CJK ideographs are two columns each
      {"计量板A", 7, "计量板A"},
      {"ＡＢ", 4, "ＡＢ"},                   // fullwidth forms
      {"한글", 4, "한글"},                   // Hangul syllables
      {"ｶﾅ", 2, "ｶﾅ"},                       // halfwidth katakana stays narrow
      {"é", 1, "é"},                         // precomposed
      {"e\xCC\x81", 1, "e\xCC\x81"},         // e + combining acute
      {"\xE2\x82\xAC", 1, "€"},
      {"\x1b[2J", 4, "\xE2\x90\x9B[2J"},     // ESC shows as U+241B, never as ESC
      {"a\tb\r\n", 5, "a\xE2\x90\x89" "b\xE2\x90\x8D\xE2\x90\x8A"},
      {std::string_view("\x00", 1), 1, "\xE2\x90\x80"},
      {"\x7f", 1, "\xE2\x90\xA1"},           // DEL shows as U+2421
      {"\xC2\x9B" "31m", 4, "\xEF\xBF\xBD" "31m"},  // C1 CSI would be a command on some terminals
      {"\xD6\xD0", 2, "\xEF\xBF\xBD\xEF\xBF\xBD"},  // raw GBK bytes are not UTF-8
      {"\xF0\x9F\x98\x80", 2, "\xF0\x9F\x98\x80"},  // emoji, wide
  };
  for (const auto& c : cases) {
    std::string shown;
    EXPECT_EQ(AppendTerminalSafe(shown, c.text), c.width) << "text: " << c.text;
    EXPECT_EQ(shown, c.shown) << "text: " << c.text;
    EXPECT_EQ(TerminalWidth(c.text), c.width) << "text: " << c.text;
  }
}

// Splits a line into the display columns at which each cell starts.
std::vector<std::size_t> CellStarts(std::string_view line) {
  std::vector<std::size_t> starts;
  std::size_t column = 0;
  bool inCell = false;
  std::size_t spaces = 0;
  for (std::size_t at = 0; at < line.size();) {
    std::size_t length = 1;
    const auto lead = static_cast<unsigned char>(line[at]);
    if (lead >= 0xF0) length = 4; else if (lead >= 0xE0) length = 3; else if (lead >= 0xC0) length = 2;
    const std::string_view piece = line.substr(at, length);
    if (piece == " ") {
      ++spaces;
      if (spaces >= 2) inCell = false;
    } else {
      if (!inCell) starts.push_back(column);
      inCell = true;
      spaces = 0;
    }
    column += TerminalWidth(piece);
    at += length;
  }
  return starts;
}

TEST(TableWriter, AlignsColumnsByDisplayWidth) {
  const std::array<std::string_view, 3> titles{"类型", "字段", "数值"};
  const RowTable rows = testing::MakeRows(3, {{"计量", "CFG_NB_PRODUCTS", "4"},
                                              {"A", "X", "中文文本"},
                                              {"中文中文中文", "CFG_PRICE", "7.45"}});
  const std::string text = testing::WriteAll(RowWriter(RowFormat::Table, titles), rows);

  std::istringstream lines(text);
  std::string line;
  std::vector<std::vector<std::size_t>> starts;
  while (std::getline(lines, line)) {
    EXPECT_NE(line.back(), ' ') << "no trailing padding: " << line;
    starts.push_back(CellStarts(line));
  }
  ASSERT_EQ(starts.size(), 4u);
  // The widest cell of column 0 is 12 columns wide, of column 1 15; two spaces between columns.
  const std::vector<std::size_t> expected{0, 14, 31};
  for (const auto& row : starts) EXPECT_EQ(row, expected);
}

TEST(TableWriter, LogTextCannotDriveTheTerminal) {
  const std::array<std::string_view, 2> titles{"FILE_NAME", "TEXT"};
  const RowTable rows = testing::MakeRows(2, {{"a\x1b]0;title\x07", "\x1b[2J\x1b[31mred\x9b" "1m\r"}});
  const std::string text = testing::WriteAll(RowWriter(RowFormat::Table, titles), rows);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte != 0x7F)) << "raw control byte " << int{byte};
  }
  EXPECT_EQ(text.find("\xC2\x9B"), std::string::npos);
}

}  // namespace
}  // namespace vesk
