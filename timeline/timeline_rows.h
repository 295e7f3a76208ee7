#pragma once
// The timeline as rows for the writers (`vesklog timeline`, the export) and the viewer's list:
//   events  side, time, kind, record, offset, summary; each row carries its record's flags
//           (RowTable::flags), and an unplaced event's time cell is flagged, so that a writer's
//           flags column and a workbook's typing say what the timeline did with it;
//   days    side, date, deliveries, volume, amount, offline, faults, debug, then the volume and
//           amount of each product any side delivered ("volume_1", "amount_1", ...).
// A side's placed events come first, in time order, then its unplaced ones.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "event_summary.h"
#include "period_totals.h"
#include "row_table.h"
#include "side_timeline.h"
#include "value_type.h"

namespace vesk::timeline {

enum class EventColumn : std::uint8_t { Side, Time, Kind, Record, Offset, Summary };
inline constexpr std::array<std::string_view, 6> kEventColumns{"side", "time", "kind", "record", "offset", "summary"};
inline constexpr std::array<ValueType, 6> kEventColumnTypes{ValueType::Text,    ValueType::DateTime,
                                                            ValueType::Text,    ValueType::Integer,
                                                            ValueType::Integer, ValueType::Text};
// In the width units of a spreadsheet (a character of its default font).
inline constexpr std::array<double, 6> kEventColumnWidths{5, 20, 8, 8, 10, 70};

// The event's row appended to rows (of kEventColumns.size() columns).
void AppendEventRow(const SideTimeline& timeline, const Event& event, Language language, RowTable& rows);
// Every event of each timeline, placed then unplaced, side after side.
RowTable EventRows(std::span<const SideTimeline* const> timelines, Language language);

// The days' table: its titles (which own their text), the type and width of each column, its rows.
struct DayTable {
  std::vector<std::string> titleTexts;
  std::vector<std::string_view> titles;  // views of titleTexts
  std::vector<ValueType> types;
  std::vector<double> widths;
  RowTable rows;
};
DayTable DayRows(std::span<const SideTimeline* const> timelines);

}  // namespace vesk::timeline
