// The one table of finding columns: the rows `vesklog check` and the viewer list, and the columns
// an export writes after its leading ones.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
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
      {"A", ViewKind::Transactions, 3, 390, Check::Sequence, "TR_GEN_SEQUENCE_NUMBER", "7", "9", SequenceBreak::Skip},
  };
  SortFindings(findings);
  const RowTable rows = FindingRows(findings);
  ASSERT_EQ(rows.rowCount(), 2u);
  const auto row = [&](std::size_t r) {
    std::vector<std::string> cells;
    for (std::size_t c = 0; c < rows.columnCount(); ++c) cells.emplace_back(rows.cell(r, c));
    return cells;
  };
  EXPECT_THAT(row(0), ElementsAre("A", "3", "390", "trans", "sequence", "TR_GEN_SEQUENCE_NUMBER", "7", "9",
                                  "sequence number skipped"));
  EXPECT_THAT(row(1), ElementsAre("B", "", "", "total", "file", "", "", "文件太大！ x", "file cannot be loaded"));
  EXPECT_EQ(rows.sourceOffset(0), 390u);
  EXPECT_EQ(rows.sourceOffset(1), 0u);

  // The words follow the language asked for; the check's name stays the machine's.
  const RowTable chinese = FindingRows(findings, WordsLanguage::Chinese);
  EXPECT_EQ(chinese.cell(0, static_cast<std::size_t>(FindingColumn::What)), "流水号跳号");
  EXPECT_EQ(chinese.cell(0, static_cast<std::size_t>(FindingColumn::Check)), "sequence");
  EXPECT_EQ(chinese.cell(1, static_cast<std::size_t>(FindingColumn::What)), "文件无法读取");
}

TEST(FindingWords, EveryCheckAndEveryBreakOfTheSequenceIsNamedInBothLanguages) {
  std::vector<std::string_view> english;
  for (const CheckMeaning& meaning : kCheckMeanings) {
    EXPECT_FALSE(meaning.title.chinese.empty()) << meaning.name;
    EXPECT_FALSE(meaning.title.english.empty()) << meaning.name;
    english.push_back(meaning.title.english);
  }
  // A sequence finding without a kind of break is named as its check is.
  EXPECT_EQ(kSequenceBreakWords[0].english, MeaningOf(Check::Sequence).title.english);
  for (std::size_t i = 1; i < kSequenceBreakWords.size(); ++i) {
    EXPECT_FALSE(kSequenceBreakWords[i].chinese.empty());
    english.push_back(kSequenceBreakWords[i].english);
  }
  // A reader tells the findings apart by their words: no two name different things alike.
  std::sort(english.begin(), english.end());
  EXPECT_EQ(std::adjacent_find(english.begin(), english.end()), english.end());
}

TEST(FindingColumns, AnExportWritesThePlaceAmongItsLeadingColumnsAndTheRestInTableOrder) {
  EXPECT_THAT(kWhatWasFoundTitles, ElementsAre("kind", "check", "field", "expected", "found", "what"));
  const Finding finding{"A", ViewKind::Offline, 1, 130, Check::Amount, "TR_AMOUNT", "1.00", "2.00"};
  std::vector<std::string> cells;
  for (const FindingColumn column : kWhatWasFoundColumns) cells.push_back(FindingCell(finding, column));
  EXPECT_THAT(cells, ElementsAre("offline", "amount", "TR_AMOUNT", "1.00", "2.00", "amount does not match volume x price"));
}

}  // namespace
}  // namespace vesk::checks
