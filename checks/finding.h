#pragma once
// A finding of the consistency checks: one thing about one side's deliveries or totalizer file
// that does not add up, as plain data for the command line, the export and the viewer.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "view_kinds.h"

namespace vesk::checks {

// The rules, in the order their findings on one record are listed. A file that cannot be loaded
// (`File`) has no record and comes before every other finding of its file.
// Each check's name and meaning are in check_meanings.h.
enum class Check : std::uint8_t { File, Flag, Amount, Sequence, Totalizer, TotalsFile, Kept, Count };

// How a delivery's number breaks the sequence, for a `sequence` finding: a number left out (Skip),
// the previous delivery's number again (Repeat) or a number before it (StepBack). Nothing for the
// findings of every other check.
enum class SequenceBreak : std::uint8_t { None, Skip, Repeat, StepBack };

// The kinds of file the checks read, in the order of the views (AllViews()).
inline constexpr std::array<ViewKind, 3> kCheckedKinds{ViewKind::Offline, ViewKind::Transactions,
                                                       ViewKind::Totalizer};

struct Finding {
  std::string_view side;  // "A" or "B" (kSides)
  ViewKind kind;          // Offline, Transactions or Totalizer; Describe(kind).cliName names it
  // The record's index in its file (for the totalizer file, the field's row) and its byte offset;
  // none for a file that cannot be loaded.
  std::optional<std::size_t> record;
  std::optional<std::size_t> offset;
  Check check;
  std::string field;     // the field's name; empty for a file, an erased or a cut record
  std::string expected;  // what the rule expected, as the field's cells show values ("123.45")
  std::string found;     // what the file holds (or the flag, or the loading message and reason)
  SequenceBreak sequenceBreak = SequenceBreak::None;
};

// The order findings are listed in: by side (A, B), kind (as the views), record (a file's loading
// failure first), check (as Check) and, within that, in the order the rule found them (field
// order, then the totalizer file's fields in their order).
bool ListsBefore(const Finding& a, const Finding& b);
void SortFindings(std::vector<Finding>& findings);

}  // namespace vesk::checks
