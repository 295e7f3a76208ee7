#pragma once
// Counting a file's flagged rows (row_flags.h) by kind of flag while its batches go by, so that
// the problems file says how much of a damaged file is not data: one problem per kind of flag,
// with the number of rows, the first of them, and for bad digits and bad dates the fields hit.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "problems_file.h"
#include "row_table.h"
#include "view_kinds.h"

namespace vesk::fleet {

class FlagTally {
 public:
  explicit FlagTally(const ViewDescriptor& view);

  // A batch of the file's rows, the first being the file's row number firstRow.
  void Add(const RowTable& batch, std::size_t firstRow);

  // One problem per kind of flag the rows had, in the order erased, cut, bad-digits, bad-date:
  // message "flagged rows: KIND", record and offset of the first such row, count the rows, and as
  // reason the fields named by those flags, in the layout's order ("TR_AMOUNT, TR_VOLUME").
  // Source and side are left to the caller.
  std::vector<Problem> Problems() const;

 private:
  struct KindCount {
    std::size_t rows = 0;
    std::size_t firstRow = 0;
    std::size_t firstOffset = 0;
    std::vector<bool> fields;  // by index in the layout, for bad-digits and bad-date
  };

  const ViewDescriptor& view_;
  std::span<const FieldDef> layoutFields_;
  std::array<KindCount, 4> kinds_;  // erased, cut, bad-digits, bad-date
};

}  // namespace vesk::fleet
