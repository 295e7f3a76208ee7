/*
 * Turns a comparison's differences into text, a cell at a time, and gathers the cells into a table
 * with a row for each difference. DifferenceRows runs over the columns and asks DifferenceCell for
 * each cell's text.
 */
#include "difference_columns.h"

#include "path_text.h"

namespace vesk::compare {

std::string DumpsText(const Comparison& comparison, const Difference& difference) {
  // Both indexes are used unchecked, so a difference must be passed with the comparison whose
  // dumps it was found in.
  return PathText(comparison.dumps[difference.earlierDump].folder()) + " -> " +
         PathText(comparison.dumps[difference.laterDump].folder());
}

std::string DifferenceCell(const Comparison& comparison, const Difference& difference, DifferenceColumn column) {
  switch (column) {
    case DifferenceColumn::Side: return std::string(difference.side);
    case DifferenceColumn::Dumps: return DumpsText(comparison, difference);
    case DifferenceColumn::Kind: return std::string(Describe(difference.kind).cliName);
    case DifferenceColumn::Record: return difference.record ? std::to_string(*difference.record) : std::string();
    case DifferenceColumn::Field: return difference.field;
    case DifferenceColumn::Class: return std::string(ClassName(difference.fieldClass));
    case DifferenceColumn::Earlier: return difference.earlier;
    case DifferenceColumn::Later: return difference.later;
    case DifferenceColumn::Check: return std::string(CheckName(difference.check));
  }
  // Reached only by a value outside the enumerators, since each of them returns above.
  return std::string();
}

RowTable DifferenceRows(const Comparison& comparison) {
  RowTable rows(kDifferenceColumns.size());
  for (const Difference& difference : comparison.differences) {
    rows.StartRow(difference.offset.value_or(0));
    // The column's position is cast straight to a DifferenceColumn (3 is Record), so titles and
    // enumerators must keep one order.
    for (std::size_t column = 0; column < kDifferenceColumns.size(); ++column) {
      rows.AddCell(DifferenceCell(comparison, difference, static_cast<DifferenceColumn>(column)));
    }
  }
  return rows;
}

}  // namespace vesk::compare
