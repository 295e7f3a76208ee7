#include "row_export.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include <QFile>

#include "output_sink.h"
#include "row_writer.h"
#include "text_encoding.h"
#include "xlsx_sheet.h"
#include "xlsx_writer.h"

namespace vesk::ui {
namespace {

std::filesystem::path PathOf(const QString& name) {
  const QByteArray utf8 = name.toUtf8();
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.constData()),
                                             static_cast<std::size_t>(utf8.size())));
}

// Gives a complete "<path>.partial" the chosen name; removes it when that fails.
QString RenameWhole(const QString& partialPath, const QString& path) {
  std::error_code error;
  std::filesystem::rename(PathOf(partialPath), PathOf(path), error);
  if (!error) return {};
  QFile::remove(partialPath);
  return QString::fromLocal8Bit(error.message().c_str());
}

}  // namespace

std::string ExportedBytes(ExportFormat format, std::span<const std::string_view> titles, const RowTable& rows) {
  std::string bytes;
  if (format == ExportFormat::CsvUtf8Bom) bytes.assign(kUtf8ByteOrderMark);
  StringSink text(bytes);
  std::optional<Cp936Sink> gbk;
  if (format == ExportFormat::CsvGbk) gbk.emplace(text);
  ByteSink& sink = gbk ? static_cast<ByteSink&>(*gbk) : text;
  const RowWriter writer(format == ExportFormat::Jsonl ? RowFormat::Jsonl : RowFormat::Csv, titles);
  writer.WriteHeader(sink);
  writer.WriteRows(rows, sink);
  sink.Finish();  // a string's sink cannot fail
  return bytes;
}

QString SaveFileWhole(const QString& path, std::string_view bytes) {
  const QString partialPath = path + QStringLiteral(".partial");
  QFile partial(partialPath);
  if (!partial.open(QIODevice::WriteOnly | QIODevice::Truncate)) return partial.errorString();
  const qint64 size = static_cast<qint64>(bytes.size());
  const bool written = partial.write(bytes.data(), size) == size && partial.flush();
  const QString writeError = partial.errorString();
  partial.close();
  if (!written || partial.error() != QFileDevice::NoError) {
    partial.remove();
    return writeError;
  }
  return RenameWhole(partialPath, path);
}

QString ExportRows(const QString& path, ExportFormat format, const ViewDescriptor& view, const RowTable& rows) {
  if (format != ExportFormat::Xlsx) return SaveFileWhole(path, ExportedBytes(format, view.columnTitles, rows));
  const QString partialPath = path + QStringLiteral(".partial");
  const XlsxSheet sheet(view);
  XlsxWriter writer(PathOf(partialPath), sheet);
  writer.WriteRows(rows);
  if (const std::string failure = writer.Finish(); !failure.empty()) return QString::fromLocal8Bit(failure.c_str());
  return RenameWhole(partialPath, path);
}

QString ExportExtension(ExportFormat format) {
  switch (format) {
    case ExportFormat::Jsonl: return QStringLiteral("jsonl");
    case ExportFormat::Xlsx: return QStringLiteral("xlsx");
    case ExportFormat::CsvUtf8Bom:
    case ExportFormat::CsvGbk: break;
  }
  return QStringLiteral("csv");
}

}  // namespace vesk::ui
