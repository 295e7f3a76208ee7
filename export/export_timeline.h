#pragma once
// The timeline file of an export: each folder's sides' timelines (timeline/), a line per event
// with its place (side, record, offset) among the leading columns source, side, record and
// offset, then flags, time, kind and summary. A side's placed events come in time order, then
// those without a moment, whose time is as decoded and whose flags say why.
#include <array>
#include <string_view>

#include "output_sink.h"
#include "row_format.h"
#include "side_timeline.h"

namespace vesk::fleet {

inline constexpr std::string_view kTimelineName = "timeline";

// The timeline file's own columns, after source, side, record and offset.
inline constexpr std::array<std::string_view, 4> kTimelineTitles{"flags", "time", "kind", "summary"};

void WriteTimelineHeader(RowFormat format, ByteSink& out);
// One side's timeline of the folder `source`.
void WriteTimeline(RowFormat format, std::string_view source, const timeline::SideTimeline& side, ByteSink& out);

}  // namespace vesk::fleet
