#pragma once
// What happened around a delivery: the side's faults and debug records from some minutes before
// its START_DATETIME to as many after its END_DATETIME, both ends included. A delivery whose
// start is flagged, or later than its end, is taken from its end.
#include <vector>

#include "side_timeline.h"

namespace vesk::timeline {

inline constexpr int kDefaultAroundMinutes = 10;

// In time order; nothing for an event that is no placed delivery.
std::vector<Event> Around(const SideTimeline& timeline, const Event& delivery, int minutes = kDefaultAroundMinutes);

}  // namespace vesk::timeline
