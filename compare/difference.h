#pragma once
// A difference between two dumps of one dispenser, read at two visits: plain data for the command
// line and the viewer. A difference is a finding (something that must not change, or does not add
// up) or a change that is only listed (a new price, an operational setting, the totalizers'
// growth).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "field_classes.h"
#include "view_kinds.h"

namespace vesk::compare {

// What a difference is, in the order a side's differences are found.
enum class DifferenceCheck : std::uint8_t {
  BoardChanged,        // the manufacturer or the calculator's serial number
  SoftwareChanged,     // an application or CAN device software version or checksum
  MetrologicalChange,  // a metrological configuration field
  TotalizerDecrease,   // a totalizer counter that went backwards
  Variance,            // the totalizers' growth against the deliveries in between, beyond 0.01
  NotReconcilable,     // deliveries since the earlier dump that neither dump holds
  AlteredRecord,       // a record both dumps hold, not the same bytes
  Change,              // listed, no finding
  Count
};

struct CheckMeaning {
  DifferenceCheck check;
  std::string_view name;  // the `check` column's word
  std::string_view chinese;
  std::string_view english;
};

inline constexpr std::array<CheckMeaning, static_cast<std::size_t>(DifferenceCheck::Count)> kCheckMeanings{{
    {DifferenceCheck::BoardChanged, "board-changed", "计量板已更换", "the manufacturer or the calculator's serial number changed"},
    {DifferenceCheck::SoftwareChanged, "software-changed", "软件已变更", "a software version or checksum changed"},
    {DifferenceCheck::MetrologicalChange, "metrological-change", "计量参数已变更",
     "a field that changes how a volume is measured, rounded or shown changed"},
    {DifferenceCheck::TotalizerDecrease, "totalizer-decrease", "累计数减少", "a totalizer counter went backwards"},
    {DifferenceCheck::Variance, "variance", "累计数与交易不符",
     "the totalizers grew by more or less than the deliveries in between (beyond 0.01), or counted another number of them"},
    {DifferenceCheck::NotReconcilable, "not-reconcilable", "无法核对",
     "deliveries since the earlier dump are in neither dump: the growth cannot be checked"},
    {DifferenceCheck::AlteredRecord, "altered-record", "记录被改动", "a record both dumps hold is not the same bytes"},
    {DifferenceCheck::Change, "change", "变更", "a change that is no finding (a price, an operational setting, growth)"},
}};
static_assert([] {
  for (std::size_t i = 0; i < kCheckMeanings.size(); ++i) {
    if (static_cast<std::size_t>(kCheckMeanings[i].check) != i) return false;
  }
  return true;
}());

constexpr std::string_view CheckName(DifferenceCheck check) { return kCheckMeanings[static_cast<std::size_t>(check)].name; }
constexpr bool IsFinding(DifferenceCheck check) { return check != DifferenceCheck::Change; }

struct Difference {
  // The two dumps compared, as indexes into the comparison's dumps (in time order).
  std::size_t earlierDump = 0;
  std::size_t laterDump = 0;
  std::string_view side;  // "A" or "B"
  ViewKind kind;          // the file; Describe(kind).cliName names it
  // The record's index in the later dump's file, as the export counts; none for a one-record file
  // or for what is about a file as a whole.
  std::optional<std::size_t> record;
  // Where in the later dump's file it lies: the record's (or the field's) byte offset; none when
  // it is about no one place.
  std::optional<std::size_t> offset;
  std::string field;  // the field's name; empty for what is not one field
  FieldClass fieldClass = FieldClass::None;
  std::string earlier;
  std::string later;
  DifferenceCheck check = DifferenceCheck::Change;
};

// Findings first, each group in the order it was found: the order a list for a person shows.
void PutFindingsFirst(std::vector<Difference>& differences);

}  // namespace vesk::compare
