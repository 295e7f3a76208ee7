#include <gtest/gtest.h>

#include <array>

#include "row_fixture.h"
#include "row_writers.h"

namespace vesk::cli {
namespace {

struct QuotingCase {
  std::string_view field;
  std::string_view expected;
};

TEST(CsvWriter, QuotesOnlyTheFieldsThatNeedIt) {
  const QuotingCase cases[] = {
      {"", ""},
      {"1234.56", "1234.56"},
      {"2016-05-12 13:45:01", "2016-05-12 13:45:01"},
      {" padded ", " padded "},  // spaces are data, never trimmed or quoted
      {"中文", "中文"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {"line\nbreak", "\"line\nbreak\""},
      {"carriage\rreturn", "\"carriage\rreturn\""},
      {"\r\n", "\"\r\n\""},
      {"tab\there", "tab\there"},
  };
  for (const auto& c : cases) {
    std::string out;
    AppendCsvField(out, c.field);
    EXPECT_EQ(out, c.expected) << "field: " << c.field;
  }
}

TEST(CsvWriter, WritesHeaderThenOneCrlfLinePerRow) {
  const std::array<std::string_view, 3> titles{"字段", "数值", "a,b"};
  const RowTable rows = testing::MakeRows(3, {{"CFG_A", "1", "x"}, {"CFG_B", "", "\"q\""}});
  std::string text;
  StringSink sink(text);
  WriteCsv(titles, rows, sink);
  ASSERT_TRUE(sink.Finish());
  EXPECT_EQ(text, "字段,数值,\"a,b\"\r\nCFG_A,1,x\r\nCFG_B,,\"\"\"q\"\"\"\r\n");
}

// Rows are checked for quoting as a whole, eight bytes at a time, and their cells moved in 16-byte
// blocks: whatever the position of a byte that forces quotes, and whatever the length of the cells
// up to the table's last byte, each line must be the cells quoted one by one.
TEST(CsvWriter, RowLinesMatchQuotingEachCellOnItsOwn) {
  for (const char special : {',', '"', '\r', '\n'}) {
    for (std::size_t at = 0; at < 24; ++at) {
      std::string first(12, 'a');
      std::string second(12, 'b');
      (at < first.size() ? first[at] : second[at - first.size()]) = special;
      for (const std::size_t lastLength : {0, 1, 15, 16, 17, 40}) {
        const std::string last(lastLength, 'z');
        const RowTable rows = testing::MakeRows(3, {{"x", "yy", "zzz"}, {first, second, last}});
        std::string text;
        StringSink sink(text);
        WriteCsvRows(3, rows, sink);
        ASSERT_TRUE(sink.Finish());
        std::string expected = "x,yy,zzz\r\n";
        for (const auto& cell : {first, second}) {
          AppendCsvField(expected, cell);
          expected.push_back(',');
        }
        expected.append(last).append("\r\n");
        EXPECT_EQ(text, expected) << "special byte " << int(special) << " at " << at << ", last cell " << lastLength;
      }
    }
  }
}

TEST(CsvWriter, NoRowsGivesTheHeaderAlone) {
  const std::array<std::string_view, 2> titles{"字段", "数值"};
  std::string text;
  StringSink sink(text);
  WriteCsv(titles, RowTable(2), sink);
  ASSERT_TRUE(sink.Finish());
  EXPECT_EQ(text, "字段,数值\r\n");
}

}  // namespace
}  // namespace vesk::cli
