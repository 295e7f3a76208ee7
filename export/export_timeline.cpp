/*
 * Header and rows come from separate RowWriters over the same titles, so their columns agree; one
 * lambda builds an event's cells and runs over the placed events, then the unplaced ones.
 */
#include "export_timeline.h"

#include <string>

#include "event_summary.h"
#include "row_writer.h"

namespace vesk::fleet {

void WriteTimelineHeader(RowFormat format, ByteSink& out) {
  RowWriter(format, kTimelineTitles, RowOrigin{}).WriteHeader(out);
}

void WriteTimeline(RowFormat format, std::string_view source, const timeline::SideTimeline& side, ByteSink& out) {
  const RowWriter lines(format, kTimelineTitles, RowOrigin{source, side.side()});
  std::string summary;  // one buffer for every event's
  std::string flags;
  const auto write = [&](const timeline::Event& event) {
    summary.clear();
    timeline::AppendSummary(summary, side, event, timeline::Language::English);
    flags = side.Flags(event);
    // The cells are views into flags and summary, so neither string may change until WriteLine has
    // returned.
    const std::array<std::string_view, kTimelineTitles.size()> cells{flags, side.TimeText(event),
                                                                     timeline::CliName(event.kind), summary};
    lines.WriteLine(cells, event.record, side.Offset(event), out);
  };
  for (const timeline::Event& event : side.events()) write(event);
  for (const timeline::Event& event : side.unplaced()) write(event);
}

}  // namespace vesk::fleet
