#pragma once
// Which of a view's columns are written, in which order, and where each row's flags go: the one
// column plan that every writer reads (CSV, JSON lines, the table, the records and a workbook's
// sheet), for `vesklog --columns/--flags`, an export's files and the viewer's "导出…" alike. The
// cells are read from the decoded rows where they lie; nothing is copied.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "row_table.h"

namespace vesk {

// The title of a column holding each row's flags text (RowTable::AppendFlagsText).
inline constexpr std::string_view kFlagsTitle = "flags";

enum class FlagsPlace {
  None,
  First,  // before the view's columns: an export's files, right after the rows' origin
  Last,   // after them: `vesklog --flags`
};

class ColumnPlan {
 public:
  // Every column of the view, in its order. The titles' text must outlive the plan.
  explicit ColumnPlan(std::span<const std::string_view> viewTitles, FlagsPlace flags = FlagsPlace::None);
  // The view's columns `viewColumns` (indexes into viewTitles, each below its size), in that
  // order; a column may come twice.
  ColumnPlan(std::span<const std::string_view> viewTitles, std::vector<std::size_t> viewColumns, FlagsPlace flags);

  // The written columns, the flags column included.
  std::size_t size() const { return titles_.size(); }
  std::span<const std::string_view> titles() const { return titles_; }
  FlagsPlace flags() const { return flags_; }
  bool holdsFlags(std::size_t column) const { return column == flagsColumn_; }
  // The view's column that written column `column` shows; not for the flags column.
  std::size_t sourceColumn(std::size_t column) const {
    return viewColumns_[flags_ == FlagsPlace::First ? column - 1 : column];
  }
  // The view's columns written, in order, without the flags column.
  std::span<const std::size_t> viewColumns() const { return viewColumns_; }
  // True when the view's columns are all written, each once and in order: a row's cells are then
  // one run of text (RowTable::rowText) that a writer may take as a whole.
  bool viewInOrder() const { return viewInOrder_; }

  // How many of the view's columns `rows` give cells for: those written, or, written in order,
  // no more than the rows have.
  std::size_t viewCellsIn(const RowTable& rows) const;
  // How many of the written columns, from the first, `rows` give texts for: viewCellsIn and the
  // flags column.
  std::size_t columnsIn(const RowTable& rows) const {
    return viewCellsIn(rows) + (flags_ == FlagsPlace::None ? 0 : 1);
  }
  // The text of written column `column` in `row`: the row's flags (made in `flagsText`, which the
  // view points into), its cell, or nothing for a column past the rows' own.
  std::string_view text(const RowTable& rows, std::size_t row, std::size_t column, std::string& flagsText) const;

 private:
  std::vector<std::size_t> viewColumns_;
  std::vector<std::string_view> titles_;
  FlagsPlace flags_;
  std::size_t flagsColumn_;  // size() when none
  bool viewInOrder_;
};

}  // namespace vesk
