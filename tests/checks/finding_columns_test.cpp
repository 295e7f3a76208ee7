// The one table of finding columns: the rows `vesklog check` and the viewer list, and the columns
// an export writes after its leading ones.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finding_columns.h"
#include "station_checks.h"

namespace vesk::checks {
namespace {

using ::testing::ElementsAre;

TEST(FindingColumns, RowsHaveEveryColumnWithEmptyPlacesForAFileThatCannotBeLoaded) {
  std::vector<Finding> findings{
      {"B", ViewKind::Totalizer, std::nullopt, std::nullopt, Check::File, "", "", "文件太大！ x"},
      {"A", ViewKind::Transactions, 3, 390, Check::Sequence, "TR_GEN_SEQUENCE_NUMBER", "7", "9"},
  };
  SortFindings(findings);
  const RowTable rows = FindingRows(findings);
  ASSERT_EQ(rows.rowCount(), 2u);
  const auto row = [&](std::size_t r) {
    std::vector<std::string> cells;
    for (std::size_t c = 0; c < rows.columnCount(); ++c) cells.emplace_back(rows.cell(r, c));
    return cells;
  };
  EXPECT_THAT(row(0), ElementsAre("A", "3", "390", "trans", "sequence", "TR_GEN_SEQUENCE_NUMBER", "7", "9"));
  EXPECT_THAT(row(1), ElementsAre("B", "", "", "total", "file", "", "", "文件太大！ x"));
  EXPECT_EQ(rows.sourceOffset(0), 390u);
  EXPECT_EQ(rows.sourceOffset(1), 0u);
}

TEST(FindingColumns, AnExportWritesThePlaceAmongItsLeadingColumnsAndTheRestInTableOrder) {
  EXPECT_THAT(kWhatWasFoundTitles, ElementsAre("kind", "check", "field", "expected", "found"));
  const Finding finding{"A", ViewKind::Offline, 1, 130, Check::Amount, "TR_AMOUNT", "1.00", "2.00"};
  std::vector<std::string> cells;
  for (const FindingColumn column : kWhatWasFoundColumns) cells.push_back(FindingCell(finding, column));
  EXPECT_THAT(cells, ElementsAre("offline", "amount", "TR_AMOUNT", "1.00", "2.00"));
}

}  // namespace
}  // namespace vesk::checks
