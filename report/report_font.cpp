#include "report_font.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

// Q_INIT_RESOURCE names a function of the global namespace: it is called from there.
static void InitReportFontResource() { Q_INIT_RESOURCE(report_font); }

namespace vesk::report {

const ReportFonts& LoadReportFonts() {
  // A function-local static: registered once, by whichever thread first makes a report.
  static const ReportFonts fonts = [] {
    // The font is linked in from a static library: naming its resource keeps the linker from
    // leaving it out, and registers it.
    InitReportFontResource();
    ReportFonts loaded;
    QFile file(QStringLiteral(":/report/wqy-microhei.ttc"));
    if (!file.open(QIODevice::ReadOnly)) return loaded;
    const int id = QFontDatabase::addApplicationFontFromData(file.readAll());
    if (id < 0) return loaded;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    for (const QString& family : families) {
      if (loaded.sans.isEmpty() && !family.contains(QStringLiteral("Mono"))) loaded.sans = family;
    }
    return loaded;
  }();
  return fonts;
}

}  // namespace vesk::report
