/*
 * Turns findings into rows of text: FindingRows walks the columns by index and FindingCell words
 * each cell, so the order of FindingColumn and that of kFindingColumns must agree.
 */
#include "finding_columns.h"

#include "check_meanings.h"

namespace vesk::checks {
namespace {

// A present 0 gives "0", so the first record stays distinct from a finding without one.
std::string NumberText(const std::optional<std::size_t>& number) {
  return number ? std::to_string(*number) : std::string();
}

}  // namespace

std::string FindingCell(const Finding& finding, FindingColumn column, WordsLanguage language) {
  switch (column) {
    case FindingColumn::Side: return std::string(finding.side);
    case FindingColumn::Kind: return std::string(Describe(finding.kind).cliName);
    case FindingColumn::Record: return NumberText(finding.record);
    case FindingColumn::Offset: return NumberText(finding.offset);
    case FindingColumn::Check: return std::string(CheckName(finding.check));
    case FindingColumn::Field: return finding.field;
    case FindingColumn::Expected: return finding.expected;
    case FindingColumn::Found: return finding.found;
    case FindingColumn::What: return std::string(WordsIn(FindingWords(finding), language));
  }
  // Reached only by a value outside the enum, which gives an empty cell.
  return std::string();
}

RowTable FindingRows(const std::vector<Finding>& findings, WordsLanguage language) {
  RowTable rows(kFindingColumns.size());
  for (const Finding& finding : findings) {
    // Without an offset the row's source offset is 0, though its offset cell stays empty.
    rows.StartRow(finding.offset.value_or(0));
    for (std::size_t column = 0; column < kFindingColumns.size(); ++column) {
      rows.AddCell(FindingCell(finding, static_cast<FindingColumn>(column), language));
    }
  }
  return rows;
}

}  // namespace vesk::checks
