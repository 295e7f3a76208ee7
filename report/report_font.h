#pragma once
// The report's typeface, carried inside the program: a CJK sans-serif with Latin letters. A report set in whatever font a machine happens to have
// would break its lines elsewhere on another machine, and read differently there.
#include <QString>

namespace vesk::report {

struct ReportFonts {
  // The family of every text of the report. The collection's monospaced face is not used: Windows'
  // font engine registers only a collection's first face.
  QString sans;
};

// Registers the carried font with the application's font database once (thread-safe) and names
// its families; empty names when it could not be registered, and Qt's default is used.
const ReportFonts& LoadReportFonts();

}  // namespace vesk::report
