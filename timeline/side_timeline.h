#pragma once
// One side's histories (offline deliveries, deliveries, faults, debug records) merged into one
// stream ordered by time: a delivery at its END_DATETIME, a fault or debug record at its
// DATE_TIME; events of the same second in kind order (event_kinds.h), then by record. An event
// is an index into its history's decoded rows, which the timeline keeps: its cells, offset and
// flags are read from there, never copied or decoded again.
//
// A record whose date-time is no moment (its column flagged bad-date, or the record erased or
// cut) has no place on the axis: it is kept apart, with its flags, in kind and record order.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "event_kinds.h"
#include "moment.h"
#include "row_table.h"

namespace vesk::timeline {

// The date-time field that places a kind's records (the history's date filter key).
const FieldDef& TimeField(EventKind kind);
// The field's column in its kind's rows.
std::size_t ColumnOf(EventKind kind, const FieldDef& field);

struct Event {
  Seconds time;          // END_DATETIME for a delivery, DATE_TIME for the others; 0 when unplaced
  std::uint32_t row;     // its row in its kind's decoded rows
  std::uint32_t record;  // its record in its file, counted from 0 (the export's record index)
  EventKind kind;
  bool placed;  // false: its date-time is no moment, and `time` means nothing
};

// The rows a side's histories decoded to (DecodeView, with the date filter when one is on); a
// history not read (no file, or a kind left out) has none.
struct SideHistories {
  std::string side;  // "A" or "B"
  std::array<std::optional<RowTable>, kEventKindCount> rows;
};

// What a delivery's figures are, each present only when its cell holds a valid value: amounts
// and prices in hundredths, as the cells show them with two decimals.
struct DeliveryFigures {
  std::optional<std::int64_t> nozzle;
  std::optional<std::int64_t> product;
  std::optional<std::int64_t> volume;
  std::optional<std::int64_t> amount;
  std::optional<std::int64_t> price;
  std::optional<Seconds> start;  // START_DATETIME
};

class SideTimeline {
 public:
  explicit SideTimeline(SideHistories histories);

  std::string_view side() const { return histories_.side; }
  // Placed events, in time order.
  std::span<const Event> events() const { return placed_; }
  // Events without a place, in kind order and, within a kind, record order.
  std::span<const Event> unplaced() const { return unplaced_; }
  // The history's decoded rows; nullptr when it was not read.
  const RowTable* rows(EventKind kind) const {
    const auto& rows = histories_.rows[IndexOf(kind)];
    return rows ? &*rows : nullptr;
  }

  // The text of one of the event's fields, as its history's view shows it.
  std::string_view Cell(const Event& event, const FieldDef& field) const;
  // The record's byte offset in its file.
  std::size_t Offset(const Event& event) const { return rowsOf(event).sourceOffset(event.row); }
  // The record's flags as text (row_flags.h), empty when all is well.
  std::string Flags(const Event& event) const { return rowsOf(event).flagsText(event.row); }
  // The event's date-time cell as decoded: "YYYY-MM-DD hh:mm:ss" of its moment when it is placed
  // (an event is placed only where its cell shows that moment), anything the bytes give when not.
  std::string_view TimeText(const Event& event) const { return Cell(event, TimeField(event.kind)); }
  // Whether a field's value is flagged (not a valid value of its field).
  bool IsFlagged(const Event& event, const FieldDef& field) const;
  // A delivery's figures (nothing for the other kinds).
  std::optional<DeliveryFigures> Figures(const Event& event) const;

 private:
  const RowTable& rowsOf(const Event& event) const { return *histories_.rows[IndexOf(event.kind)]; }
  std::optional<std::int64_t> Number(const Event& event, const FieldDef& field, ValueType type) const;

  SideHistories histories_;
  std::vector<Event> placed_;
  std::vector<Event> unplaced_;
};

}  // namespace vesk::timeline
