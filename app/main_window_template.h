#pragma once
// The main window's template: its size and caption, and its navigation buttons in tab order, each
// with the view it opens. Button 1005 is in the template but never shown. The texts are marked for
// the translation tools and translated where the window shows them (TranslatedText); a button has
// its view's name, translated as the view's heading is.
#include <array>
#include <string_view>

#include <QtGlobal>

#include "dialog_units.h"
#include "view_kinds.h"
#include "view_templates.h"

namespace vesk::ui {

inline constexpr std::string_view kMainCaption = QT_TRANSLATE_NOOP("vesk::ui::CVeskLogViewerDlg", "VESK+日志分析工具 V1.0.4");
inline constexpr int kMainWidthDlu = 762;
inline constexpr int kMainHeightDlu = 394;
// The views take the client area right of this edge, less a 3-pixel rim.
inline constexpr int kViewAreaLeft = 250;
inline constexpr int kViewAreaRim = 3;

struct NavigationButton {
  int id;
  std::string_view text;
  DluRect rect;
  bool visible;
  ViewKind view;
};

inline constexpr std::array<NavigationButton, 7> kNavigationButtons{{
    {1000, QT_TRANSLATE_NOOP("vesk::ui::ViewName", "离线交易"), {23, 42, 88, 22}, true, ViewKind::Offline},
    {1001, QT_TRANSLATE_NOOP("vesk::ui::ViewName", "交易记录"), {23, 68, 88, 22}, true, ViewKind::Transactions},
    {1002, QT_TRANSLATE_NOOP("vesk::ui::ViewName", "故障记录"), {23, 94, 88, 22}, true, ViewKind::Faults},
    {1003, QT_TRANSLATE_NOOP("vesk::ui::ViewName", "配置数据"), {23, 120, 88, 22}, true, ViewKind::Config},
    {1004, QT_TRANSLATE_NOOP("vesk::ui::ViewName", "总累数据"), {23, 146, 88, 22}, true, ViewKind::Totalizer},
    {1005, QT_TRANSLATE_NOOP("vesk::ui::ViewName", "计量板信息"), {21, 261, 53, 10}, false, ViewKind::CalculatorInfo},
    {1012, QT_TRANSLATE_NOOP("vesk::ui::ViewName", "调试记录"), {23, 172, 88, 22}, true, ViewKind::Debug},
}};

// Below the visible buttons, in their column and at their 26-unit spacing: the checks view, which
// reads the delivery and totalizer files of a side rather than one file, the overview of every file
// of the folder, the timeline, which reads a side's four histories, the comparison with another
// dump of the same dispenser (it asks for that dump's folder first, hence its "…"), the report of
// the folder (it asks where to save it), and the folder of log files the views read.
struct CommandButton {
  int id;
  std::string_view text;
  DluRect rect;
};

inline constexpr CommandButton kChecksButton{1014, kChecksViewName, {23, 198, 88, 22}};
inline constexpr CommandButton kOverviewButton{1017, kOverviewViewName, {23, 224, 88, 22}};
inline constexpr CommandButton kTimelineButton{1015, kTimelineViewName, {23, 250, 88, 22}};
inline constexpr CommandButton kCompareButton{
    1016, QT_TRANSLATE_NOOP("vesk::ui::CVeskLogViewerDlg", "对比…"), {23, 276, 88, 22}};
inline constexpr CommandButton kReportButton{
    1018, QT_TRANSLATE_NOOP("vesk::ui::CVeskLogViewerDlg", "报告…"), {23, 302, 88, 22}};
inline constexpr CommandButton kOpenFolderButton{
    1013, QT_TRANSLATE_NOOP("vesk::ui::CVeskLogViewerDlg", "打开目录…"), {23, 328, 88, 22}};

// Shown in the caption after the title, with the folder the views read.
inline constexpr std::string_view kCaptionFolderSeparator = " - ";
inline constexpr std::string_view kOpenFolderFailed = QT_TRANSLATE_NOOP("vesk::ui::CVeskLogViewerDlg", "打开目录失败！");

}  // namespace vesk::ui
