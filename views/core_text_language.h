#pragma once
// The language of the texts the core writes for the user (the timeline's summaries): the viewer's
// own. The English translation says so by translating the marker below.
#include <QCoreApplication>

#include "event_summary.h"

namespace vesk::ui {

inline timeline::Language CoreTextLanguage() {
  return QCoreApplication::translate("vesk::ui::CoreTextLanguage", "zh") == QLatin1String("en")
             ? timeline::Language::English
             : timeline::Language::Chinese;
}

}  // namespace vesk::ui
