#pragma once
// The core hands the screen its texts as UTF-8 in string_views, which need not end in a zero byte.
#include <string_view>

#include <QString>

namespace vesk::ui {

inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace vesk::ui
