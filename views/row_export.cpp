#include "row_export.h"

#include <filesystem>

#include "row_writer.h"
#include "whole_file.h"
#include "xlsx_sheet.h"
#include "xlsx_writer.h"

namespace vesk::ui {
namespace {

std::filesystem::path PathOf(const QString& name) {
  const QByteArray utf8 = name.toUtf8();
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.constData()),
                                             static_cast<std::size_t>(utf8.size())));
}

QString FailureText(const std::string& failure) { return QString::fromLocal8Bit(failure.c_str()); }

}  // namespace

std::string ExportedBytes(const OutputSpec& spec, std::span<const std::string_view> titles, const RowTable& rows) {
  std::string bytes(spec.lead());
  StringSink text(bytes);
  EncodedSink encoded(text, spec.encoding);
  ByteSink& sink = encoded.sink();
  const RowWriter writer(spec.format, titles);
  writer.WriteHeader(sink);
  writer.WriteRows(rows, sink);
  sink.Finish();  // a string's sink cannot fail
  return bytes;
}

QString ExportRows(const QString& path, const OutputSpec& spec, const ViewDescriptor& view, const RowTable& rows) {
  const std::filesystem::path target = PathOf(path);
  if (!IsWorkbook(spec.format)) return FailureText(SaveWhole(target, ExportedBytes(spec, view.columnTitles, rows)));
  // The workbook library writes its file itself: under the partial name, renamed once complete.
  const XlsxSheet sheet(view);
  XlsxWriter writer(PartialPathOf(target), sheet);
  writer.WriteRows(rows);
  if (const std::string failure = writer.Finish(); !failure.empty()) return FailureText(failure);
  return FailureText(CommitPartial(target));
}

}  // namespace vesk::ui
