#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <sstream>

#include "json_text.h"
#include "row_fixture.h"
#include "row_writer.h"

namespace vesk {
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

  const std::string text = testing::WriteAll(RowWriter(RowFormat::Jsonl, titles), rows);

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
  EXPECT_TRUE(testing::WriteAll(RowWriter(RowFormat::Jsonl, titles), RowTable(1)).empty());
}

// A row is checked for bytes to escape as a whole and, when it has none, its cells and keys are
// moved in blocks: wherever such a byte sits and however long the cells, each line must be the
// cells escaped one by one.
TEST(JsonLinesWriter, RowLinesMatchEscapingEachCellOnItsOwn) {
  const std::array<std::string_view, 3> titles{"a", "LONG_TITLE_OF_MORE_THAN_THIRTY_TWO_BYTES", "中"};
  for (const std::string_view special : {"\"", "\\", "\n", "\x01", "\xD6", "中"}) {
    for (std::size_t at = 0; at < 24; ++at) {
      std::string first(12, 'a');
      std::string second(12, 'b');
      std::string& target = at < first.size() ? first : second;
      target.replace(at % 12, 1, special);
      for (const std::size_t lastLength : {0, 1, 15, 16, 17, 40}) {
        const std::string last(lastLength, 'z');
        const RowTable rows = testing::MakeRows(3, {{"x", "yy", "zzz"}, {first, second, last}});
        for (const bool origin : {false, true}) {
          const RowWriter writer = origin ? RowWriter(RowFormat::Jsonl, titles, RowOrigin{"s/1", "A"})
                                          : RowWriter(RowFormat::Jsonl, titles);
          std::string expected;
          std::size_t row = 0;
          for (const auto& cells : {std::array<std::string_view, 3>{"x", "yy", "zzz"},
                                    std::array<std::string_view, 3>{first, second, last}}) {
            expected.append(origin ? "{\"source\":\"s/1\",\"side\":\"A\",\"record\":" + std::to_string(5 + row) +
                                         ",\"offset\":" + std::to_string(row) + ","
                                   : "{");
            for (std::size_t column = 0; column < 3; ++column) {
              if (column > 0) expected.push_back(',');
              AppendJsonString(expected, titles[column]);
              expected.push_back(':');
              AppendJsonString(expected, cells[column]);
            }
            expected.append("}\n");
            ++row;
          }
          EXPECT_EQ(testing::WriteAll(writer, rows, 5), expected)
              << "special " << special << " at " << at << ", last cell " << lastLength << ", origin " << origin;
        }
      }
    }
  }
}

TEST(JsonLinesWriter, TheFlagsKeyFollowsTheOffset) {
  const std::array<std::string_view, 3> titles{"a", "b", "c"};
  const RowWriter writer(RowFormat::Jsonl, ColumnPlan(titles, FlagsPlace::First), RowOrigin{"s", "A"});
  EXPECT_EQ(testing::WriteAll(writer, testing::MakeFlaggedRows()),
            R"({"source":"s","side":"A","record":0,"offset":0,"flags":"","a":"1","b":"2","c":"3"})" "\n"
            R"({"source":"s","side":"A","record":1,"offset":130,"flags":"cut;bad-digits:a","a":"f","b":"","c":"x,y"})" "\n"
            R"({"source":"s","side":"A","record":2,"offset":260,"flags":"","a":"4","b":"5","c":"6"})" "\n"
            R"({"source":"s","side":"A","record":3,"offset":390,"flags":"erased","a":"ff","b":"ff","c":"ff"})" "\n");
}

TEST(JsonLinesWriter, AMissingRecordOrOffsetIsNull) {
  const std::array<std::string_view, 2> titles{"kind", "message"};
  const RowWriter writer(RowFormat::Jsonl, titles, RowOrigin{"zz", ""});
  std::string text;
  StringSink sink(text);
  const std::string_view cells[] = {"trans", "q\""};
  writer.WriteLine(cells, std::nullopt, 130, sink);
  sink.Finish();
  EXPECT_EQ(text, R"({"source":"zz","side":"","record":null,"offset":130,"kind":"trans","message":"q\""})" "\n");
}

}  // namespace
}  // namespace vesk
