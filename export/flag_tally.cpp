/*
 * Gathers flagged rows per kind of flag over all of a file's batches, then reports each kind that
 * occurred as one Problem. Add is called batch by batch in file order, and Problems reads the
 * totals afterwards. A kind's place in kKinds is also its place in kinds_, so the two must keep
 * the same order.
 */
#include "flag_tally.h"

#include <functional>

#include "row_flags.h"

namespace vesk::fleet {
namespace {

// The kinds in the order the problems file lists them.
constexpr std::array<std::uint8_t, 4> kKinds{kFlagErased, kFlagCut, kFlagBadDigits, kFlagBadDate};

}  // namespace

FlagTally::FlagTally(const ViewDescriptor& view) : view_(view), layoutFields_(view.fields()) {
  for (auto& kind : kinds_) kind.fields.assign(layoutFields_.size(), false);
}

void FlagTally::Add(const RowTable& batch, std::size_t firstRow) {
  for (const FlaggedRow& entry : batch.flaggedRows()) {
    for (std::size_t k = 0; k < kKinds.size(); ++k) {
      // The row's kinds are bits: a row with two of them counts once under each.
      if ((entry.kinds & kKinds[k]) == 0) continue;
      KindCount& count = kinds_[k];
      // True just for the kind's first row, whose place then stays. In a batch starting at row
      // 256, entry row 3 is recorded as 259.
      if (count.rows++ == 0) {
        count.firstRow = firstRow + entry.row;
        count.firstOffset = batch.sourceOffset(entry.row);
      }
    }
    // Marks point into the layout's own table, so a field's place in it is its index.
    for (const FlagMark& mark : batch.flagMarks(entry)) {
      const FieldDef* first = layoutFields_.data();
      // std::less orders pointers even into different arrays, where a plain < promises nothing. A
      // mark outside this layout's table has no index here and is passed over.
      if (std::less<>{}(mark.field, first) || !std::less<>{}(mark.field, first + layoutFields_.size())) continue;
      const auto field = static_cast<std::size_t>(mark.field - first);
      for (std::size_t k = 0; k < kKinds.size(); ++k) {
        if (mark.kind == kKinds[k]) kinds_[k].fields[field] = true;
      }
    }
  }
}

std::vector<Problem> FlagTally::Problems() const {
  std::vector<Problem> problems;
  for (std::size_t k = 0; k < kKinds.size(); ++k) {
    const KindCount& count = kinds_[k];
    if (count.rows == 0) continue;
    Problem problem;
    problem.kind = view_.cliName;
    problem.record = count.firstRow;
    problem.offset = count.firstOffset;
    problem.message = "flagged rows: " + std::string(FlagKindName(kKinds[k]));
    for (std::size_t f = 0; f < layoutFields_.size(); ++f) {
      if (!count.fields[f]) continue;
      if (!problem.reason.empty()) problem.reason.append(", ");
      problem.reason.append(layoutFields_[f].name);
    }
    problem.count = count.rows;
    problems.push_back(std::move(problem));
  }
  return problems;
}

}  // namespace vesk::fleet
