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
