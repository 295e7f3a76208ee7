#pragma once
// The seven view templates, the checks view's, the timeline's, the comparison's and the overview's: where each control sits (dialog units) and the
// tab order, which is the order of the rows. The list's place here is replaced by
// ViewFrame::LayoutList once the view is placed.
#include <span>
#include <string_view>

#include <QtGlobal>

#include "dialog_units.h"
#include "view_kinds.h"

namespace vesk::ui {

enum class ViewControl { Heading, Query, SideLabel, Side, StartLabel, Start, EndLabel, End, Filter, List };

struct ControlPlacement {
  ViewControl control;
  DluRect rect;
};

struct ViewTemplate {
  int id;
  ViewKind kind;
  std::span<const ControlPlacement> controls;  // in tab order
};

const ViewTemplate& TemplateFor(ViewKind kind);

// The checks view reads no file of its own: its template is a one-record view's, heading, "查询",
// list and side selector, with "查询" right of the side as in the totalizer's.
inline constexpr int kChecksTemplateId = 136;
// Its name, the heading and its button's text, translated as the other views' names are.
inline constexpr std::string_view kChecksViewName = QT_TRANSLATE_NOOP("vesk::ui::ViewName", "数据检查");
std::span<const ControlPlacement> ChecksTemplate();

// The timeline reads a side's four histories at once: its template is a history's, heading, "查询",
// side, the two pickers and "筛选"; its chart and list are placed by the view under them.
inline constexpr int kTimelineTemplateId = 137;
inline constexpr std::string_view kTimelineViewName = QT_TRANSLATE_NOOP("vesk::ui::ViewName", "时间线");
std::span<const ControlPlacement> TimelineTemplate();

// The overview reads every file of the folder, both sides at once; the view lays out its own
// tables under its heading.
inline constexpr int kOverviewTemplateId = 139;
inline constexpr std::string_view kOverviewViewName = QT_TRANSLATE_NOOP("vesk::ui::ViewName", "概览");
// Heading, "查询" (reads the folder again) and the list of files, as the comparison's.
std::span<const ControlPlacement> OverviewTemplate();

// The comparison reads the folder open and another dump of the same dispenser, both sides at once:
// its template is the checks view's without the side selector, heading, "查询" and list.
inline constexpr int kCompareTemplateId = 138;
inline constexpr std::string_view kCompareViewName = QT_TRANSLATE_NOOP("vesk::ui::ViewName", "对比");
std::span<const ControlPlacement> CompareTemplate();

}  // namespace vesk::ui
