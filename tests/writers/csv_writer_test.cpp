#include <gtest/gtest.h>

#include <array>

#include "csv_text.h"
#include "row_fixture.h"
#include "row_writer.h"

namespace vesk {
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
  const std::string text = testing::WriteAll(RowWriter(RowFormat::Csv, titles), rows);
  EXPECT_EQ(text, "字段,数值,\"a,b\"\r\nCFG_A,1,x\r\nCFG_B,,\"\"\"q\"\"\"\r\n");
}

constexpr std::array<std::string_view, 3> kTitles{"a", "b", "c"};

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
        const std::string text = testing::WriteAll(RowWriter(RowFormat::Csv, kTitles), rows);
        std::string expected = "a,b,c\r\nx,yy,zzz\r\n";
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
  EXPECT_EQ(testing::WriteAll(RowWriter(RowFormat::Csv, titles), RowTable(2)), "字段,数值\r\n");
}

// An export's lines: source, side, record and offset in front of the cells, record counted on
// from the batch's first; a problem line may lack record and offset.
TEST(CsvWriter, OriginColumnsComeFirst) {
  const RowWriter writer(RowFormat::Csv, kTitles, RowOrigin{"station,1", "B"});
  RowTable rows(3);
  rows.StartRow(260);
  for (const auto cell : {"1", "", "x\"y"}) rows.AddCell(cell);
  rows.StartRow(390);
  for (const auto cell : {"2", "z", ""}) rows.AddCell(cell);
  EXPECT_EQ(testing::WriteAll(writer, rows, 2),
            "source,side,record,offset,a,b,c\r\n"
            "\"station,1\",B,2,260,1,,\"x\"\"y\"\r\n"
            "\"station,1\",B,3,390,2,z,\r\n");

  std::string line;
  StringSink sink(line);
  const std::string_view cells[] = {"trans", "文件太大！", "a, b"};
  writer.WriteLine(cells, std::nullopt, std::nullopt, sink);
  writer.WriteLine(cells, 7, 910, sink);
  sink.Finish();
  EXPECT_EQ(line, "\"station,1\",B,,,trans,文件太大！,\"a, b\"\r\n\"station,1\",B,7,910,trans,文件太大！,\"a, b\"\r\n");
}

// An export's rows carry their flags right after the offset; a row without flags has an empty one.
TEST(CsvWriter, TheFlagsColumnFollowsTheOffset) {
  const RowWriter writer(RowFormat::Csv, ColumnPlan(kTitles, FlagsPlace::First), RowOrigin{"s", "A"});
  EXPECT_EQ(testing::WriteAll(writer, testing::MakeFlaggedRows()),
            "source,side,record,offset,flags,a,b,c\r\n"
            "s,A,0,0,,1,2,3\r\n"
            "s,A,1,130,cut;bad-digits:a,f,,\"x,y\"\r\n"
            "s,A,2,260,,4,5,6\r\n"
            "s,A,3,390,erased,ff,ff,ff\r\n");
}

}  // namespace
}  // namespace vesk
