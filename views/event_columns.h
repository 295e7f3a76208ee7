#pragma once
// The columns of the timeline's events (side, time, kind, record, offset, summary) in a list: the
// timeline view's and a delivery's record window's.
#include <array>

#include "timeline_rows.h"

namespace vesk::ui {

class CListCtrlH;

inline constexpr std::array<int, timeline::kEventColumns.size()> kEventColumnPixels{45, 160, 70, 65, 75, 560};

// Widens the time column to a whole date-time in the list's row font, which differs by platform.
void FitTimeColumn(CListCtrlH& list);

}  // namespace vesk::ui
