#pragma once
// The decoded rows of one file, as plain data: every cell's UTF-8 text back to back in one string,
// with the end of each cell, so a 16,131-row file costs two allocations rather than half a million.
// Beside the cells, the rows' flags as data (row_flags.h): only the rows that have any take room.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <span>
#include <string_view>
#include <vector>

#include "row_flags.h"

namespace vesk {

class RowTable {
 public:
  explicit RowTable(std::size_t columnCount = 0) : columns_(columnCount) {}

  std::size_t columnCount() const { return columns_; }
  std::size_t rowCount() const { return sourceOffsets_.size(); }
  bool empty() const { return sourceOffsets_.empty(); }

  std::string_view cell(std::size_t row, std::size_t column) const {
    const std::size_t index = row * columns_ + column;
    const std::size_t begin = index == 0 ? 0 : cellEnds_[index - 1];
    return std::string_view(text_).substr(begin, cellEnds_[index] - begin);
  }
  // A row's cells back to back, as they lie in the table's text.
  std::string_view rowText(std::size_t row) const {
    const std::size_t first = row * columns_;
    const std::size_t begin = first == 0 ? 0 : cellEnds_[first - 1];
    return std::string_view(text_).substr(begin, cellEnds_[first + columns_ - 1] - begin);
  }
  // Every cell's text: the bytes any cell view may be read next to.
  std::string_view allText() const { return text_; }
  // Byte offset in the file of the record (or, for one-record files, the field) the row shows.
  std::size_t sourceOffset(std::size_t row) const { return sourceOffsets_[row]; }

  // The row's flags (nullptr when all is well), its flagged columns and its kinds of flag.
  const FlaggedRow* flagsOf(std::size_t row) const {
    const auto found = std::lower_bound(flaggedRows_.begin(), flaggedRows_.end(), row,
                                        [](const FlaggedRow& entry, std::size_t r) { return entry.row < r; });
    return found != flaggedRows_.end() && found->row == row ? &*found : nullptr;
  }
  // The columns whose values are flagged (FlaggedRow::columns); 0 when none is.
  std::uint64_t flaggedColumns(std::size_t row) const {
    const FlaggedRow* entry = flagsOf(row);
    return entry != nullptr ? entry->columns : 0;
  }
  // The RowFlagKind bits of the row's flags; 0 when it has none.
  std::uint8_t flagKinds(std::size_t row) const {
    const FlaggedRow* entry = flagsOf(row);
    return entry != nullptr ? entry->kinds : 0;
  }
  // Every row that has flags, in row order: for a consumer that counts or lists them.
  std::span<const FlaggedRow> flaggedRows() const { return flaggedRows_; }
  // The faulty fields of a flagged row, in column order.
  std::span<const FlagMark> flagMarks(const FlaggedRow& entry) const {
    const std::size_t index = static_cast<std::size_t>(&entry - flaggedRows_.data());
    const std::size_t begin = index == 0 ? 0 : flaggedRows_[index - 1].marksEnd;
    return std::span<const FlagMark>(flagMarks_).subspan(begin, entry.marksEnd - begin);
  }
  // The row's flags as a writer writes them ("cut;bad-digits:TR_AMOUNT"), appended to `out`.
  void AppendFlagsText(std::string& out, const FlaggedRow& entry) const {
    vesk::AppendFlagsText(out, entry.kinds, flagMarks(entry));
  }
  // The same as a string of its own, empty when all is well.
  std::string flagsText(std::size_t row) const {
    std::string text;
    if (const FlaggedRow* entry = flagsOf(row)) AppendFlagsText(text, *entry);
    return text;
  }

  // Building: StartRow, then for each column append its text to text() and call EndCell.
  void Reserve(std::size_t rows, std::size_t textBytes) {
    sourceOffsets_.reserve(rows);
    cellEnds_.reserve(rows * columns_);
    text_.reserve(textBytes);
  }
  void StartRow(std::size_t sourceOffset) { sourceOffsets_.push_back(static_cast<std::uint32_t>(sourceOffset)); }
  std::string& text() { return text_; }
  void EndCell() { cellEnds_.push_back(static_cast<std::uint32_t>(text_.size())); }
  // For a writer that made room in text() ahead and fills it: the cell ends at text()[end].
  void EndCellAt(std::size_t end) { cellEnds_.push_back(static_cast<std::uint32_t>(end)); }
  void AddCell(std::string_view cellText) {
    text_.append(cellText);
    EndCell();
  }
  // The last row's flags: AddFlagMark for each faulty field, then EndRowFlags; rows without flags
  // call neither.
  void AddFlagMark(const FlagMark& mark) { flagMarks_.push_back(mark); }
  void EndRowFlags(std::uint64_t columns, std::uint8_t kinds) {
    flaggedRows_.push_back({static_cast<std::uint32_t>(rowCount() - 1), static_cast<std::uint32_t>(flagMarks_.size()),
                            columns, kinds});
  }
  // Gives the last row the kinds and marks of another table's flagged row, on columns of its own.
  void CopyRowFlags(const RowTable& source, const FlaggedRow& entry, std::uint64_t columns) {
    const auto marks = source.flagMarks(entry);
    flagMarks_.insert(flagMarks_.end(), marks.begin(), marks.end());
    EndRowFlags(columns, entry.kinds);
  }

  std::size_t textBytes() const { return text_.size(); }

  // Forgets the rows but keeps the memory, for a caller that decodes batch after batch.
  void Clear() {
    text_.clear();
    cellEnds_.clear();
    sourceOffsets_.clear();
    flagMarks_.clear();
    flaggedRows_.clear();
  }

 private:
  std::size_t columns_;
  std::string text_;
  std::vector<std::uint32_t> cellEnds_;
  std::vector<std::uint32_t> sourceOffsets_;
  std::vector<FlagMark> flagMarks_;
  std::vector<FlaggedRow> flaggedRows_;
};

}  // namespace vesk
