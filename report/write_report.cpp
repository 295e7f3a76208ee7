/*
 * Turns report options into a PDF on disk. BuildReport is handed the file digest and the
 * translator defined here, and the content it returns is rendered wholly in memory before the
 * output path is touched. Failures come back as text, an empty one meaning success.
 */
#include "write_report.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>

#include "report_content.h"
#include "report_pdf.h"
#include "whole_file.h"

namespace vesk::report {
namespace {

QString PathQ(const std::filesystem::path& path) {
#ifdef _WIN32
  return QString::fromStdWString(path.wstring());
#else
  const std::string text = path.string();
  return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
#endif
}

// Gives lowercase hex, or an empty text with `failure` set; on success `failure` is left as it
// was.
std::string Sha256(const std::filesystem::path& path, std::string& failure) {
  QFile file(PathQ(path));
  if (!file.open(QIODevice::ReadOnly)) {
    failure = file.errorString().toStdString();
    return {};
  }
  QCryptographicHash hash(QCryptographicHash::Sha256);
  // Reads through the device piece by piece, so a large dump is never held whole in memory.
  if (!hash.addData(&file)) {
    failure = file.errorString().toStdString();
    return {};
  }
  return hash.result().toHex().toStdString();
}

std::string TranslateLogText(std::string_view text) {
  // translate() needs a terminated string, which a view does not promise. A text without a
  // translation comes back unchanged.
  const std::string source(text);
  return QCoreApplication::translate("vesk::ui::LogText", source.c_str()).toStdString();
}

}  // namespace

// Adjacent literals are joined, so VESK_VERSION must be a quoted string.
std::string ProgramText() { return "VeskLogViewer " VESK_VERSION; }

ReportContent ReadReport(const ReportOptions& options) { return BuildReport(options, {Sha256, TranslateLogText}); }

std::string WriteReport(const ReportOptions& options, const std::filesystem::path& output) {
  return SaveReport(ReadReport(options), options.program, output);
}

std::string SaveReport(const ReportContent& content, const std::string& program, const std::filesystem::path& output) {
  const QByteArray pdf = RenderReportPdf(content, QString::fromStdString(program));
  if (pdf.isEmpty()) return "the PDF could not be made";
  WholeFile file(output);
  file.Write(std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
  if (!file.Commit()) return file.reason();
  return {};
}

}  // namespace vesk::report
