// Merges four damaged histories into a side's timeline and checks what its readers rely on:
//  - every record of the four decoded files is one event, placed or unplaced, never both or none;
//  - placed events are in time order, ties by kind and then record, and each one's moment is the
//    one its date-time cell shows; an unplaced one is erased, cut or has its date-time flagged
//    (the flag and the moment are one decision), and no record with a good date-time is left
//    unplaced;
//  - the days' and hours' figures count every placed event once, and their sums are those of the
//    deliveries' unflagged values;
//  - a price change is a step between two different prices; what lies around a delivery is a
//    fault or debug record within its window;
//  - the rows vesklog timeline writes are one per event, in valid UTF-8.
// The input: offline, trans and error histories, each after a little-endian 16-bit length in
// bytes (cut to what is left), then the debug history.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

#include "around.h"
#include "fuzz_check.h"
#include "input_parts.h"
#include "period_totals.h"
#include "price_changes.h"
#include "side_timeline.h"
#include "timeline_rows.h"
#include "transaction_layout.h"

namespace {

using namespace vesk;
using namespace vesk::timeline;

#define CHECK(condition) \
  if (!(condition)) ::vesk::fuzz::Fail(#condition, __FILE__, __LINE__)

bool Unplaceable(const RowTable& rows, std::size_t row, EventKind kind) {
  const std::size_t column = ColumnOf(kind, TimeField(kind));
  return (rows.flagKinds(row) & (kFlagErased | kFlagCut)) != 0 || (rows.flaggedColumns(row) >> column & 1u) != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteSpan input(data, size);
  SideHistories histories;
  histories.side = "A";
  std::size_t records = 0;
  for (const EventKind kind : kEventKinds) {
    const ByteSpan part = vesk::fuzz::TakePart(input, kind == EventKind::Debug);
    histories.rows[IndexOf(kind)] = DecodeView(DescriptorOf(kind), part, nullptr).rows;
    records += histories.rows[IndexOf(kind)]->rowCount();
  }
  const SideTimeline timeline(std::move(histories));
  const auto placed = timeline.events();
  const auto unplaced = timeline.unplaced();
  CHECK(placed.size() + unplaced.size() == records);

  // Once each: per kind, the rows seen.
  std::vector<std::vector<bool>> seen(kEventKindCount);
  for (const EventKind kind : kEventKinds) seen[IndexOf(kind)].assign(timeline.rows(kind)->rowCount(), false);
  const auto see = [&](const Event& event) {
    auto& rows = seen[IndexOf(event.kind)];
    CHECK(event.row < rows.size() && !rows[event.row]);
    rows[event.row] = true;
    const std::size_t recordSize = DescriptorOf(event.kind).recordSize();
    CHECK(timeline.Offset(event) == std::size_t{event.record} * recordSize);
  };
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const Event& event = placed[i];
    see(event);
    CHECK(event.placed);
    CHECK(!Unplaceable(*timeline.rows(event.kind), event.row, event.kind));
    CHECK(timeline.TimeText(event) == timeline.Cell(event, TimeField(event.kind)));
    if (i > 0) {
      const Event& before = placed[i - 1];
      CHECK(std::tie(before.time, before.kind, before.record) < std::tie(event.time, event.kind, event.record));
    }
  }
  for (const Event& event : unplaced) {
    see(event);
    CHECK(!event.placed);
    CHECK(Unplaceable(*timeline.rows(event.kind), event.row, event.kind));
  }

  // The figures count every placed event once and sum the unflagged values.
  for (const Period period : {Period::Day, Period::Hour}) {
    std::size_t counted = 0;
    std::int64_t volume = 0;
    for (const PeriodTotals& totals : TotalsBy(timeline, period)) {
      CHECK(totals.start % LengthOf(period) == 0 || totals.start < 0);
      counted += totals.deliveries + totals.faults + totals.debug;
      volume += totals.volume;
      std::uint32_t byProduct = 0;
      for (const ProductFigures& product : totals.products) byProduct += product.deliveries;
      CHECK(byProduct <= totals.deliveries && totals.offline <= totals.deliveries);
    }
    CHECK(counted == placed.size());
    std::int64_t expectedVolume = 0;
    for (const Event& event : placed) {
      if (!IsDelivery(event.kind)) continue;
      const auto figures = timeline.Figures(event);
      CHECK(figures.has_value());
      if (figures->volume) expectedVolume += *figures->volume;
    }
    CHECK(volume == expectedVolume);
  }
  for (const PriceChange& change : PriceChanges(timeline)) CHECK(change.before != change.after);

  // Around the first few deliveries: faults and debug records only, within the window.
  std::size_t deliveries = 0;
  for (const Event& event : placed) {
    if (!IsDelivery(event.kind) || ++deliveries > 8) continue;
    const auto start = timeline.Figures(event)->start;
    const Seconds from = (start && *start <= event.time ? *start : event.time) - 600;
    for (const Event& near : Around(timeline, event)) {
      CHECK(near.kind == EventKind::Fault || near.kind == EventKind::Debug);
      CHECK(near.time >= from && near.time <= event.time + 600);
    }
  }

  const SideTimeline* one[] = {&timeline};
  for (const Language language : {Language::English, Language::Chinese}) {
    const RowTable rows = EventRows(one, language);
    CHECK(rows.rowCount() == records);
    CHECK(vesk::fuzz::IsValidUtf8(rows.allText()));
  }
  return 0;
}
