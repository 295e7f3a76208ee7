/*
 * Merges the decoded histories into one time-ordered list of events and answers questions about an
 * event's cells. The constructor splits the rows into placed and unplaced events; an Event holds
 * only indexes, so the accessors go back through its kind and row to the tables kept in
 * histories_. An Event therefore makes sense only with the timeline it came from.
 */
#include "side_timeline.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "transaction_layout.h"

namespace vesk::timeline {
namespace {

// A record whose time cannot be trusted: erased, cut, or its date-time flagged.
constexpr std::uint8_t kUnplacedKinds = kFlagErased | kFlagCut;

// These refer to the elements of the field table itself: ColumnOf works by address, so a copy of a
// field would give a meaningless column.
constexpr const FieldDef& kStart = FieldNamed(kTransactionFields, "START_DATETIME");
constexpr const FieldDef& kNozzle = FieldNamed(kTransactionFields, "TR_LOGICAL_NOZZLE");
constexpr const FieldDef& kProduct = FieldNamed(kTransactionFields, "TR_PRODUCT_ID");
constexpr const FieldDef& kVolume = FieldNamed(kTransactionFields, "TR_VOLUME");
constexpr const FieldDef& kAmount = FieldNamed(kTransactionFields, "TR_AMOUNT");
constexpr const FieldDef& kPrice = FieldNamed(kTransactionFields, "TR_UNIT_PRICE");

}  // namespace

const FieldDef& TimeField(EventKind kind) { return *DescriptorOf(kind).history()->dateKey; }

// The column is the field's distance from the start of its kind's field table, so `field` must be
// an element of that very table.
std::size_t ColumnOf(EventKind kind, const FieldDef& field) {
  return static_cast<std::size_t>(&field - DescriptorOf(kind).fields().data());
}

SideTimeline::SideTimeline(SideHistories histories) : histories_(std::move(histories)) {
  std::size_t total = 0;
  // Counts unplaced rows too, so it is an upper bound that spares placed_ from growing in the
  // loop.
  for (const auto& rows : histories_.rows) total += rows ? rows->rowCount() : 0;
  placed_.reserve(total);
  for (const EventKind kind : kEventKinds) {
    const auto& rows = histories_.rows[IndexOf(kind)];
    if (!rows) continue;
    const std::size_t timeColumn = ColumnOf(kind, TimeField(kind));
    const std::size_t recordSize = DescriptorOf(kind).recordSize();
    for (std::size_t row = 0; row < rows->rowCount(); ++row) {
      // The record index comes from the byte offset, not from the row, since a date filter can
      // leave rows out: the first row kept may be record 120, whose offset is 120 times the record
      // size.
      Event event{0, static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(rows->sourceOffset(row) / recordSize),
                  kind, false};
      // Flags are read before the text, because a flagged cell may still have the shape of a
      // date-time. Text that does not parse also leaves the event unplaced, even with no flag set.
      const bool timeFlagged = (rows->flagKinds(row) & kUnplacedKinds) != 0 ||
                               (rows->flaggedColumns(row) >> timeColumn & 1u) != 0;
      const std::optional<Seconds> time = timeFlagged ? std::nullopt : MomentOfCell(rows->cell(row, timeColumn));
      if (time) {
        event.time = *time;
        event.placed = true;
        placed_.push_back(event);
      } else {
        unplaced_.push_back(event);
      }
    }
  }
  // Each history is in file order, which a ring of records is not in time order: one sort.
  std::sort(placed_.begin(), placed_.end(), [](const Event& a, const Event& b) {
    return std::tie(a.time, a.kind, a.record) < std::tie(b.time, b.kind, b.record);
  });
}

std::string_view SideTimeline::Cell(const Event& event, const FieldDef& field) const {
  return rowsOf(event).cell(event.row, ColumnOf(event.kind, field));
}

bool SideTimeline::IsFlagged(const Event& event, const FieldDef& field) const {
  const std::size_t column = ColumnOf(event.kind, field);
  // The limit is tested before the shift, so a column beyond the flag mask reads as not flagged.
  return column < kMaxFlaggedColumns && (rowsOf(event).flaggedColumns(event.row) >> column & 1u) != 0;
}

// Nothing when the cell is flagged or its text does not parse as `type`; a Decimal2 value comes in
// hundredths, so "12.34" gives 1234.
std::optional<std::int64_t> SideTimeline::Number(const Event& event, const FieldDef& field, ValueType type) const {
  if (IsFlagged(event, field)) return std::nullopt;
  const auto value = ParseCellValue(Cell(event, field), type);
  if (!value) return std::nullopt;
  return value->number;
}

// Each figure is read by itself: a flagged volume leaves the amount and the product usable, so
// callers must test each one before using it.
std::optional<DeliveryFigures> SideTimeline::Figures(const Event& event) const {
  if (!IsDelivery(event.kind)) return std::nullopt;
  DeliveryFigures figures;
  figures.nozzle = Number(event, kNozzle, ValueType::Integer);
  figures.product = Number(event, kProduct, ValueType::Integer);
  figures.volume = Number(event, kVolume, ValueType::Decimal2);
  figures.amount = Number(event, kAmount, ValueType::Decimal2);
  figures.price = Number(event, kPrice, ValueType::Decimal2);
  if (!IsFlagged(event, kStart)) figures.start = MomentOfCell(Cell(event, kStart));
  return figures;
}

}  // namespace vesk::timeline
