#pragma once
// The decoded rows of one file, as plain data: every cell's UTF-8 text back to back in one string,
// with the end of each cell, so a 16,131-row file costs two allocations rather than half a million.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

  std::size_t textBytes() const { return text_.size(); }

  // Forgets the rows but keeps the memory, for a caller that decodes batch after batch.
  void Clear() {
    text_.clear();
    cellEnds_.clear();
    sourceOffsets_.clear();
  }

 private:
  std::size_t columns_;
  std::string text_;
  std::vector<std::uint32_t> cellEnds_;
  std::vector<std::uint32_t> sourceOffsets_;
};

}  // namespace vesk
