#pragma once
// The columns a finding is written under, listed once for `vesklog check`, the export's findings
// file and the viewer's "数据检查": side, record, offset, kind, check, field, expected, found, what.
// `check` is the check's name for scripts, `what` the finding in words for people; it is last, so
// a reader that counts on the columns before it still finds them where they were. The
// place (side, record, offset) comes first, so the export's findings file, which puts it among the
// leading columns every file of it has (source, side, record, offset), lists the same columns in
// the same order after source.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check_meanings.h"
#include "finding.h"
#include "row_table.h"

namespace vesk::checks {

enum class FindingColumn : std::uint8_t { Side, Record, Offset, Kind, Check, Field, Expected, Found, What };

// The titles, in FindingColumn's order.
inline constexpr std::array<std::string_view, 9> kFindingColumns{"side",  "record", "offset", "kind", "check",
                                                                 "field", "expected", "found", "what"};

// Side, record and offset say where a finding is: an export writes them among the leading columns
// every file of it has (source, side, record, offset), in front of the rest.
constexpr bool IsPlaceColumn(FindingColumn column) {
  return column == FindingColumn::Side || column == FindingColumn::Record || column == FindingColumn::Offset;
}

namespace detail {
constexpr std::size_t kPlaceColumnCount = 3;
// The export writes the place first, whatever this table says: it must say the same.
static_assert(IsPlaceColumn(FindingColumn{0}) && IsPlaceColumn(FindingColumn{1}) && IsPlaceColumn(FindingColumn{2}));
constexpr auto WhatWasFoundColumns() {
  std::array<FindingColumn, kFindingColumns.size() - kPlaceColumnCount> columns{};
  std::size_t next = 0;
  for (std::size_t i = 0; i < kFindingColumns.size(); ++i) {
    if (!IsPlaceColumn(static_cast<FindingColumn>(i))) columns[next++] = static_cast<FindingColumn>(i);
  }
  return columns;
}
}  // namespace detail

// The columns that are not a place, in table order (kind, check, field, expected, found, what), and
// their titles.
inline constexpr auto kWhatWasFoundColumns = detail::WhatWasFoundColumns();
inline constexpr auto kWhatWasFoundTitles = [] {
  std::array<std::string_view, kWhatWasFoundColumns.size()> titles{};
  for (std::size_t i = 0; i < titles.size(); ++i) titles[i] = kFindingColumns[static_cast<std::size_t>(kWhatWasFoundColumns[i])];
  return titles;
}();

// The finding's text under the column: record and offset in decimal, empty when there is none
// (a file that cannot be loaded); kind as `vesklog KIND` names it; check by its name; what in
// words of the language (FindingWords).
std::string FindingCell(const Finding& finding, FindingColumn column,
                        WordsLanguage language = WordsLanguage::English);

// The findings as rows of every column; each row's source offset is the finding's offset (0 when
// it has none).
RowTable FindingRows(const std::vector<Finding>& findings, WordsLanguage language = WordsLanguage::English);

}  // namespace vesk::checks
