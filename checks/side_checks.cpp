#include "side_checks.h"

#include <iterator>
#include <optional>

#include "deliveries.h"
#include "number_text.h"
#include "side_rules.h"
#include "value_type.h"

namespace vesk::checks {
namespace {

std::size_t FileIndex(ViewKind kind) { return kind == ViewKind::Offline ? 0 : 1; }

// One finding per flag, in the order the flags text gives them: a row's "erased" or "cut" (about no
// one field), then each marked field with its fault ("bad-digits"). A totalizer row is one field,
// which every flag of it is about.
void ReportFlags(CollectedSide& side, ViewKind kind, const RowTable& table, std::size_t firstRecord, bool rowIsField) {
  for (const FlaggedRow& entry : table.flaggedRows()) {
    const std::string_view rowField = rowIsField ? table.cell(entry.row, table.columnCount() - 2) : std::string_view();
    auto report = [&](std::string_view field, std::uint8_t flag) {
      side.Add(kind, firstRecord + entry.row, table.sourceOffset(entry.row), Check::Flag,
               std::string(rowIsField ? rowField : field), std::string(), std::string(FlagKindName(flag)));
    };
    if ((entry.kinds & kFlagErased) != 0) {
      report({}, kFlagErased);
      continue;
    }
    if ((entry.kinds & kFlagCut) != 0) report({}, kFlagCut);
    for (const FlagMark& mark : table.flagMarks(entry)) report(mark.field->name, mark.kind);
  }
}

// The delivery a row is, or nothing for a row that has no place among the deliveries: an erased
// record, or one without a moment to place it at (an all-zero END_DATETIME shows empty).
std::optional<Delivery> DeliveryOf(const RowTable& rows, std::size_t row, std::uint64_t flaggedColumns,
                                   std::uint8_t flagKinds) {
  if ((flagKinds & kFlagErased) != 0 || (flaggedColumns >> ColumnOf(kEndKey) & 1u) != 0) return std::nullopt;
  const auto key = DateTimeKey(rows.cell(row, ColumnOf(kEndKey)));
  if (!key) return std::nullopt;
  Delivery d{};
  d.key = *key;
  for (std::size_t i = 0; i < kDeliveryValues.size(); ++i) {
    const FieldDef& field = *kDeliveryValues[i];
    if ((flaggedColumns >> ColumnOf(field) & 1u) != 0) continue;
    const auto value = CellNumber(rows.cell(row, ColumnOf(field)), field.encoding);
    if (!value) continue;
    d.values[i] = *value;
    d.readable |= static_cast<std::uint8_t>(1u << i);
  }
  d.place = d.Has(kNumberValue) ? d.values[kNumberValue] : -1;
  // A cut record keeps its place, but takes part in no rule.
  if ((flagKinds & kLeftOut) != 0) d.readable = 0;
  return d;
}

}  // namespace

SideCheck::SideCheck(std::string_view side) : state_(std::make_unique<CollectedSide>()) { state_->side = side; }
SideCheck::~SideCheck() = default;

void SideCheck::DeliveryFileLoaded(ViewKind kind, std::size_t records) {
  state_->hasDeliveries = true;
  state_->fileLoaded[FileIndex(kind)] = true;
  // One allocation for the whole file: growing by doubling would take fresh pages several times
  // over for a max-size file, which costs more than reading it.
  state_->byFile[FileIndex(kind)].reserve(records);
}

void SideCheck::AddDeliveries(ViewKind kind, const RowTable& rows, std::size_t firstRecord) {
  CollectedSide& side = *state_;
  const std::size_t file = FileIndex(kind);
  ReportFlags(side, kind, rows, firstRecord, false);
  std::vector<Delivery>& list = side.byFile[file];
  const auto flaggedRows = rows.flaggedRows();
  auto flags = flaggedRows.begin();
  for (std::size_t row = 0; row < rows.rowCount(); ++row) {
    std::uint64_t columns = 0;
    std::uint8_t kinds = 0;
    if (flags != flaggedRows.end() && flags->row == row) {
      columns = flags->columns;
      kinds = flags->kinds;
      ++flags;
    }
    if ((kinds & kFlagErased) == 0) ++side.written[file];
    if (auto d = DeliveryOf(rows, row, columns, kinds)) {
      d->record = static_cast<std::uint32_t>(firstRecord + row);
      d->offset = static_cast<std::uint32_t>(rows.sourceOffset(row));
      d->file = static_cast<std::uint8_t>(file);
      list.push_back(*d);
    }
  }
}

void SideCheck::SetTotals(const RowTable& rows) { state_->totals = rows; }

void SideCheck::FileNotLoaded(ViewKind kind, std::string found) {
  state_->fileFindings.push_back(
      {state_->side, kind, std::nullopt, std::nullopt, Check::File, std::string(), std::string(), std::move(found)});
}

void SideCheck::Absorb(SideCheck&& other) {
  CollectedSide& from = *other.state_;
  CollectedSide& to = *state_;
  to.hasDeliveries = to.hasDeliveries || from.hasDeliveries;
  for (std::size_t file = 0; file < to.byFile.size(); ++file) {
    to.fileLoaded[file] = to.fileLoaded[file] || from.fileLoaded[file];
    to.written[file] += from.written[file];
    if (to.byFile[file].empty()) {
      to.byFile[file] = std::move(from.byFile[file]);
    } else {
      to.byFile[file].insert(to.byFile[file].end(), from.byFile[file].begin(), from.byFile[file].end());
    }
  }
  if (from.totals) to.totals = std::move(from.totals);
  to.findings.insert(to.findings.end(), std::make_move_iterator(from.findings.begin()),
                     std::make_move_iterator(from.findings.end()));
  to.fileFindings.insert(to.fileFindings.end(), std::make_move_iterator(from.fileFindings.begin()),
                         std::make_move_iterator(from.fileFindings.end()));
}

void SideCheck::Finish(std::vector<Finding>& out) {
  CollectedSide& side = *state_;
  out.insert(out.end(), std::make_move_iterator(side.fileFindings.begin()),
             std::make_move_iterator(side.fileFindings.end()));
  side.fileFindings.clear();
  if (!side.hasDeliveries) return;
  if (side.totals) ReportFlags(side, ViewKind::Totalizer, *side.totals, 0, true);
  out.insert(out.end(), std::make_move_iterator(side.findings.begin()), std::make_move_iterator(side.findings.end()));
  side.findings.clear();
  RunSideRules(side, out);
  side.byFile = {};
}

void CheckDecodedSide(const DecodedSide& side, std::vector<Finding>& out) {
  SideCheck check(side.side);
  if (side.offline != nullptr) {
    check.DeliveryFileLoaded(ViewKind::Offline, side.offline->rowCount());
    check.AddDeliveries(ViewKind::Offline, *side.offline, 0);
  }
  if (side.trans != nullptr) {
    check.DeliveryFileLoaded(ViewKind::Transactions, side.trans->rowCount());
    check.AddDeliveries(ViewKind::Transactions, *side.trans, 0);
  }
  if (side.totals != nullptr) check.SetTotals(*side.totals);
  check.Finish(out);
}

}  // namespace vesk::checks
