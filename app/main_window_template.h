#pragma once
// The main window's template: its size and caption, and its navigation buttons in tab order, each
// with the view it opens. Button 1005 is in the template but never shown.
#include <array>
#include <string_view>

#include "dialog_units.h"
#include "view_kinds.h"

namespace vesk::ui {

inline constexpr std::string_view kMainCaption = "VESK+日志分析工具 V1.0.4";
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
    {1000, "离线交易", {23, 42, 88, 22}, true, ViewKind::Offline},
    {1001, "交易记录", {23, 68, 88, 22}, true, ViewKind::Transactions},
    {1002, "故障记录", {23, 94, 88, 22}, true, ViewKind::Faults},
    {1003, "配置数据", {23, 120, 88, 22}, true, ViewKind::Config},
    {1004, "总累数据", {23, 146, 88, 22}, true, ViewKind::Totalizer},
    {1005, "计量板信息", {21, 261, 53, 10}, false, ViewKind::CalculatorInfo},
    {1012, "调试记录", {23, 172, 88, 22}, true, ViewKind::Debug},
}};

// Below the visible buttons, in their column and at their 26-unit spacing; it opens a folder of
// log files rather than a view.
struct CommandButton {
  int id;
  std::string_view text;
  DluRect rect;
};

inline constexpr CommandButton kOpenFolderButton{1013, "打开目录…", {23, 198, 88, 22}};

// Shown in the caption after the title, with the folder the views read.
inline constexpr std::string_view kCaptionFolderSeparator = " - ";
inline constexpr std::string_view kOpenFolderFailed = "打开目录失败！";

}  // namespace vesk::ui
