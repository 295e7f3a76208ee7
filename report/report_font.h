#pragma once
// The report's typeface, carried inside the program: a CJK sans-serif with Latin letters and a
// monospaced twin for digests and offsets. A report set in whatever font a machine happens to have
// would break its lines elsewhere on another machine, and read differently there.
#include <QString>

namespace vesk::report {

struct ReportFonts {
  QString sans;  // the family of body text and tables
  QString mono;  // of digests
};

// Registers the carried font with the application's font database once (thread-safe) and names
// its families; empty names when it could not be registered, and Qt's default is used.
const ReportFonts& LoadReportFonts();

}  // namespace vesk::report
