/*
 * Lays timelines out as tables for the writers and the viewer. The events' table is filled in one
 * pass, one row per event, with flags translated from the source row. The days' table needs two:
 * the first totals each side and gathers the products, because those decide the columns, and the
 * second writes the rows.
 */
#include "timeline_rows.h"

#include <algorithm>
#include <set>

namespace vesk::timeline {
namespace {

// Bit n of a flag mask stands for column n, so Time, column 1, is the value 2.
constexpr std::uint64_t kTimeColumnBit = 1u << static_cast<unsigned>(EventColumn::Time);

void AddNumber(RowTable& rows, std::uint64_t value) { rows.AddCell(std::to_string(value)); }

}  // namespace


// The cells must be added in the order of EventColumn, as nothing here names the column a cell
// belongs to.
void AppendEventRow(const SideTimeline& timeline, const Event& event, Language language, RowTable& rows) {
  const std::size_t offset = timeline.Offset(event);
  rows.StartRow(offset);
  rows.AddCell(timeline.side());
  rows.AddCell(timeline.TimeText(event));
  rows.AddCell(CliName(event.kind));
  AddNumber(rows, event.record);
  AddNumber(rows, offset);
  // The summary is written straight into the table's text buffer, with no temporary string;
  // EndCell then closes the cell, so nothing else may be appended between the two.
  AppendSummary(rows.text(), timeline, event, language);
  rows.EndCell();
  const RowTable& source = *timeline.rows(event.kind);
  const FlaggedRow* flags = source.flagsOf(event.row);
  if (flags == nullptr && event.placed) return;
  // The source's flagged columns number the history's fields, not this table's columns. Only the
  // time column can be flagged here, and only for an unplaced event.
  const std::uint64_t columns = event.placed ? 0 : kTimeColumnBit;
  if (flags != nullptr) {
    rows.CopyRowFlags(source, *flags, columns);
  } else {
    // Reached when the time text did not parse although the source row has no flags: the time cell
    // must still be marked.
    rows.EndRowFlags(columns, 0);
  }
}

RowTable EventRows(std::span<const SideTimeline* const> timelines, Language language) {
  RowTable rows(kEventColumns.size());
  std::size_t count = 0;
  for (const SideTimeline* timeline : timelines) count += timeline->events().size() + timeline->unplaced().size();
  rows.Reserve(count, count * 96);
  for (const SideTimeline* timeline : timelines) {
    for (const Event& event : timeline->events()) AppendEventRow(*timeline, event, language, rows);
    for (const Event& event : timeline->unplaced()) AppendEventRow(*timeline, event, language, rows);
  }
  return rows;
}

DayTable DayRows(std::span<const SideTimeline* const> timelines) {
  std::vector<std::vector<PeriodTotals>> days;
  std::set<std::int64_t> products;
  // days[i] belongs to timelines[i]; the second pass relies on that. The set gives the products of
  // all sides once each, in ascending order.
  for (const SideTimeline* timeline : timelines) {
    days.push_back(TotalsBy(*timeline, Period::Day));
    for (const PeriodTotals& day : days.back()) {
      for (const ProductFigures& product : day.products) products.insert(product.product);
    }
  }

  DayTable table;
  table.titleTexts = {"side", "date", "deliveries", "volume", "amount", "offline", "faults", "debug"};
  table.types = {ValueType::Text,    ValueType::Text,    ValueType::Integer, ValueType::Decimal2,
                 ValueType::Decimal2, ValueType::Integer, ValueType::Integer, ValueType::Integer};
  table.widths = {5, 11, 11, 12, 12, 8, 8, 8};
  for (const std::int64_t product : products) {
    // Titles, types and widths grow together, so that index n means the same column in all three.
    for (const char* what : {"volume_", "amount_"}) {
      table.titleTexts.push_back(what + std::to_string(product));
      table.types.push_back(ValueType::Decimal2);
      table.widths.push_back(12);
    }
  }
  // The views are taken only after the last title is added, since growing titleTexts would move
  // the strings they point to. Moving the table keeps them valid, but the titles of a copy would
  // still point into the original.
  table.titles.assign(table.titleTexts.begin(), table.titleTexts.end());

  table.rows = RowTable(table.titles.size());
  for (std::size_t side = 0; side < timelines.size(); ++side) {
    for (const PeriodTotals& day : days[side]) {
      table.rows.StartRow(0);
      table.rows.AddCell(timelines[side]->side());
      table.rows.AddCell(DateText(day.start));
      AddNumber(table.rows, day.deliveries);
      table.rows.AddCell(HundredthsText(day.volume));
      table.rows.AddCell(HundredthsText(day.amount));
      AddNumber(table.rows, day.offline);
      AddNumber(table.rows, day.faults);
      AddNumber(table.rows, day.debug);
      // Both lists ascend by product id, so one iterator is enough. With columns for 1, 2 and 3
      // and a day that has 1 and 3, it waits at 3 while column 2 gets zeros. Each row thus has as
      // many cells as there are titles.
      auto figures = day.products.begin();
      for (const std::int64_t product : products) {
        const bool delivered = figures != day.products.end() && figures->product == product;
        table.rows.AddCell(HundredthsText(delivered ? figures->volume : 0));
        table.rows.AddCell(HundredthsText(delivered ? figures->amount : 0));
        if (delivered) ++figures;
      }
    }
  }
  return table;
}

}  // namespace vesk::timeline
