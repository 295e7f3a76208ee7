// The records format: one "title: value" line per cell, a blank line between rows, whatever the
// batches the rows arrive in.
#include <gtest/gtest.h>

#include <array>

#include "row_fixture.h"
#include "row_writer.h"

namespace vesk {
namespace {

using testing::MakeRows;
using testing::WriteAll;

constexpr std::array<std::string_view, 3> kRecordTitles{"NAME", "TEXT", "数值"};

TEST(RecordsWriter, OneLinePerCellAndABlankLineBetweenRows) {
  const RowWriter writer(RowFormat::Records, kRecordTitles);
  const RowTable rows = MakeRows(3, {{"a", "one, \"two\"", "1.00"}, {"b", "", "中文"}});
  // No header; an empty cell leaves its title alone on the line, with no trailing space.
  EXPECT_EQ(WriteAll(writer, rows),
            "NAME: a\nTEXT: one, \"two\"\n数值: 1.00\n"
            "\n"
            "NAME: b\nTEXT:\n数值: 中文\n");
}

TEST(RecordsWriter, BatchesJoinedEndToEndReadAsOneList) {
  const RowWriter writer(RowFormat::Records, std::span(kRecordTitles).first(1));
  const RowTable first = MakeRows(1, {{"a"}, {"b"}});
  const RowTable second = MakeRows(1, {{"c"}});
  std::string text;
  StringSink sink(text);
  writer.WriteRows(first, sink, 0);
  writer.WriteRows(second, sink, first.rowCount());
  sink.Finish();
  EXPECT_EQ(text, "NAME: a\n\nNAME: b\n\nNAME: c\n");
  EXPECT_EQ(WriteAll(writer, MakeRows(1, {})), "");
}

TEST(RecordsWriter, ControlCharactersInCellsAndTitlesShowAsSigns) {
  // A log text that would clear the screen and split the line, and bytes that are not UTF-8.
  constexpr std::array<std::string_view, 2> titles{"T\x1b", "U"};
  const RowWriter writer(RowFormat::Records, titles);
  EXPECT_EQ(WriteAll(writer, MakeRows(2, {{"\x1b[2J", "x\r\ny\xD6"}})),
            "T\xE2\x90\x9B: \xE2\x90\x9B[2J\n"
            "U: x\xE2\x90\x8D\xE2\x90\x8Ay\xEF\xBF\xBD\n");
}

}  // namespace
}  // namespace vesk
