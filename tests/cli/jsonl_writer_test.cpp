#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <sstream>

#include "row_fixture.h"
#include "row_writers.h"

namespace vesk::cli {
namespace {

using nlohmann::ordered_json;

struct EscapeCase {
  std::string_view text;
  std::string_view literal;
};

TEST(JsonLinesWriter, EscapesWhatJsonRequires) {
  const EscapeCase cases[] = {
      {"", R"("")"},
      {"plain", R"("plain")"},
      {"q\"uote", R"("q\"uote")"},
      {"back\\slash", R"("back\\slash")"},
      {"\n\r\t\b\f", R"("\n\r\t\b\f")"},
      {std::string_view("\x00\x01\x1b\x1f", 4), R"("\u0000\u0001\u001b\u001f")"},
      {"\x7f", "\"\x7f\""},  // DEL needs no escape in JSON
      {"中文 ÄÖ €", "\"中文 ÄÖ €\""},
      {"/", R"("/")"},
      // Bytes that are not UTF-8 (a stray GBK lead byte, a cut-off sequence, an encoded
      // surrogate) become U+FFFD, so the line still parses.
      {"a\xd6z", "\"a\xEF\xBF\xBDz\""},
      {"\xe4\xb8", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"\xed\xa0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
  };
  for (const auto& c : cases) {
    std::string out;
    AppendJsonString(out, c.text);
    EXPECT_EQ(out, c.literal) << "text: " << c.text;
  }
}

// Every byte value from 0x00 to 0x7F in one cell, plus CJK and a quote in a title: the writer's
// output must parse back to exactly the cells, keys in column order.
TEST(JsonLinesWriter, OutputParsesBackToTheCells) {
  std::string everyAscii;
  for (int c = 0; c < 0x80; ++c) everyAscii.push_back(static_cast<char>(c));
  const std::array<std::string_view, 3> titles{"TEXT", "字段 \"x\"", "A_FIRST"};
  RowTable rows(3);
  rows.StartRow(0);
  rows.AddCell(everyAscii);
  rows.AddCell("中文");
  rows.AddCell("");
  rows.StartRow(130);
  rows.AddCell("a\\b");
  rows.AddCell("1,2");
  rows.AddCell("2016-05-12 13:45:01");

  std::string text;
  StringSink sink(text);
  WriteJsonLines(titles, rows, sink);
  ASSERT_TRUE(sink.Finish());

  std::istringstream lines(text);
  std::string line;
  std::size_t row = 0;
  while (std::getline(lines, line)) {
    ASSERT_LT(row, rows.rowCount());
    const auto object = ordered_json::parse(line);
    ASSERT_EQ(object.size(), titles.size());
    std::size_t column = 0;
    for (const auto& [key, value] : object.items()) {
      EXPECT_EQ(key, titles[column]);
      ASSERT_TRUE(value.is_string());
      EXPECT_EQ(value.get<std::string>(), rows.cell(row, column));
      ++column;
    }
    ++row;
  }
  EXPECT_EQ(row, rows.rowCount());
  EXPECT_EQ(text.back(), '\n');
}

TEST(JsonLinesWriter, NoRowsWritesNothing) {
  const std::array<std::string_view, 1> titles{"A"};
  std::string text;
  StringSink sink(text);
  WriteJsonLines(titles, RowTable(1), sink);
  ASSERT_TRUE(sink.Finish());
  EXPECT_TRUE(text.empty());
}

}  // namespace
}  // namespace vesk::cli
