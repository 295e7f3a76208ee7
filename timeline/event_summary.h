#pragma once
// An event in one line, made from its record's fields as the views show them:
//   a delivery        nozzle, product, volume, amount and unit price;
//   a fault           class, module, event and detail ids;
//   a debug record    file:line and its text.
// In the viewer's language or in English (the command line's).
#include <string>

#include "side_timeline.h"

namespace vesk::timeline {

enum class Language { Chinese, English };

std::string Summary(const SideTimeline& timeline, const Event& event, Language language);
// The same, appended to `out`, for a writer that reuses one buffer for every event.
void AppendSummary(std::string& out, const SideTimeline& timeline, const Event& event, Language language);

}  // namespace vesk::timeline
