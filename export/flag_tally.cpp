#include "flag_tally.h"

#include <algorithm>

#include "row_flags.h"

namespace vesk::fleet {
namespace {

struct FlagKindName {
  std::uint8_t bit;
  std::string_view name;  // as the flags text writes it
  bool namesField;        // its flags name a field ("bad-digits:TR_AMOUNT")
};

// A field flag's text without its colon: the kind's own name.
constexpr std::string_view KindOf(std::string_view fieldFlagText) {
  return fieldFlagText.substr(0, fieldFlagText.size() - 1);
}

constexpr std::array<FlagKindName, 4> kKindNames{{
    {kFlagErased, kErasedFlagText, false},
    {kFlagCut, kCutFlagText, false},
    {kFlagBadDigits, KindOf(kBadDigitsFlagText), true},
    {kFlagBadDate, KindOf(kBadDateFlagText), true},
}};

}  // namespace

FlagTally::FlagTally(const ViewDescriptor& view) : view_(view), layoutFields_(view.fields()) {
  for (auto& kind : kinds_) kind.fields.assign(layoutFields_.size(), false);
}

void FlagTally::NoteFields(KindCount& count, std::string_view flags, std::string_view kind) const {
  ForEachFlag(flags, [&](const FlagItem& flag) {
    if (flag.kind != kind) return;
    const auto field = std::find_if(layoutFields_.begin(), layoutFields_.end(),
                                    [&](const FieldDef& candidate) { return candidate.name == flag.field; });
    if (field != layoutFields_.end()) count.fields[static_cast<std::size_t>(field - layoutFields_.begin())] = true;
  });
}

void FlagTally::Add(const RowTable& batch, std::size_t firstRow) {
  for (const FlaggedRow& entry : batch.flaggedRows()) {
    for (std::size_t k = 0; k < kKindNames.size(); ++k) {
      if ((entry.kinds & kKindNames[k].bit) == 0) continue;
      KindCount& count = kinds_[k];
      if (count.rows++ == 0) {
        count.firstRow = firstRow + entry.row;
        count.firstOffset = batch.sourceOffset(entry.row);
      }
      if (kKindNames[k].namesField) NoteFields(count, batch.flagsText(entry), kKindNames[k].name);
    }
  }
}

std::vector<Problem> FlagTally::Problems() const {
  std::vector<Problem> problems;
  for (std::size_t k = 0; k < kKindNames.size(); ++k) {
    const KindCount& count = kinds_[k];
    if (count.rows == 0) continue;
    Problem problem;
    problem.kind = view_.cliName;
    problem.record = count.firstRow;
    problem.offset = count.firstOffset;
    problem.message = "flagged rows: " + std::string(kKindNames[k].name);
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
