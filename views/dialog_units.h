#pragma once
// Positions in the dialog templates are in dialog units of the templates' 8-point font; on screen a
// horizontal unit is 6/4 pixel and a vertical one 13/8 pixel, truncated like the templates' own
// conversion. Pixel sizes are never scaled for the screen's DPI.
#include <QRect>

namespace vesk::ui {

struct DluRect {
  int x;
  int y;
  int width;
  int height;
};

constexpr int DluToPixelsX(int dlu) { return dlu * 6 / 4; }
constexpr int DluToPixelsY(int dlu) { return dlu * 13 / 8; }

inline QRect ToPixels(const DluRect& rect) {
  return QRect(DluToPixelsX(rect.x), DluToPixelsY(rect.y), DluToPixelsX(rect.width), DluToPixelsY(rect.height));
}

}  // namespace vesk::ui
