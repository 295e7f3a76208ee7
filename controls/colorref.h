#pragma once
// Colours are kept as the board tools' 0x00BBGGRR values (red in the low byte) wherever a control
// stores one, and turned into QColor only for painting.
#include <cstdint>

#include <QColor>

namespace vesk::ui {

using COLORREF = std::uint32_t;

constexpr COLORREF Rgb(int red, int green, int blue) {
  return static_cast<COLORREF>(red & 0xFF) | (static_cast<COLORREF>(green & 0xFF) << 8) |
         (static_cast<COLORREF>(blue & 0xFF) << 16);
}

inline QColor ToQColor(COLORREF value) {
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

inline COLORREF ToColorRef(const QColor& color) { return Rgb(color.red(), color.green(), color.blue()); }

}  // namespace vesk::ui
