#include "row_export.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include <QFile>

#include "output_sink.h"
#include "row_writer.h"
#include "text_encoding.h"

namespace vesk::ui {
namespace {

std::filesystem::path PathOf(const QString& name) {
  const QByteArray utf8 = name.toUtf8();
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.constData()),
                                             static_cast<std::size_t>(utf8.size())));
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
  std::error_code error;
  std::filesystem::rename(PathOf(partialPath), PathOf(path), error);
  if (error) {
    partial.remove();
    return QString::fromLocal8Bit(error.message().c_str());
  }
  return {};
}

QString ExportExtension(ExportFormat format) {
  return format == ExportFormat::Jsonl ? QStringLiteral("jsonl") : QStringLiteral("csv");
}

}  // namespace vesk::ui
