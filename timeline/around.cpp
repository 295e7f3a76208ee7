/*
 * Binary-searches the side's time-sorted events for the start of a window around one delivery,
 * then walks forward collecting faults and debug records until the window ends.
 */
#include "around.h"

#include <algorithm>

namespace vesk::timeline {

std::vector<Event> Around(const SideTimeline& timeline, const Event& delivery, int minutes) {
  // Must stay ahead of the Figures call, whose result is dereferenced unchecked.
  if (!delivery.placed || !IsDelivery(delivery.kind)) return {};
  const std::optional<Seconds> start = timeline.Figures(delivery)->start;
  const Seconds margin = Seconds{minutes} * 60;
  // Start 100, end 160, one minute: 40 to 220; a start of 200 gives 100 to 220.
  const Seconds from = (start && *start <= delivery.time ? *start : delivery.time) - margin;
  const Seconds to = delivery.time + margin;
  const auto events = timeline.events();
  auto at = std::lower_bound(events.begin(), events.end(), from,
                             [](const Event& event, Seconds moment) { return event.time < moment; });
  std::vector<Event> found;
  for (; at != events.end() && at->time <= to; ++at) {
    if (at->kind == EventKind::Fault || at->kind == EventKind::Debug) found.push_back(*at);
  }
  return found;
}

}  // namespace vesk::timeline
