#pragma once
// The report laid out on A4 pages as a PDF: a running header and page numbers on every page, the
// document's blocks in flow, tables broken across pages with their header repeated, the charts
// drawn by the timeline's own painter, as vectors. Text is set in the font the report carries with
// it (report_font.h), so the same report reads the same on any machine.
#include <QByteArray>
#include <QString>

#include "report_content.h"

namespace vesk::report {

// The PDF's bytes. Needs a QGuiApplication, and its thread: fonts are used.
QByteArray RenderReportPdf(const ReportContent& content, const QString& creator);

}  // namespace vesk::report
