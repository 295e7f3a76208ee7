/*
 * Turns rows into a file along two routes picked by the form: text formats are built whole in
 * memory by ExportedBytes and handed to SaveWhole, while a workbook is written under a partial
 * name and committed once finished. AskExportTarget supplies the path and form that ExportRows
 * takes. Failures travel as text, empty for success, so callers have to test the result.
 */
#include "row_export.h"

#include <algorithm>
#include <filesystem>

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "replace_question.h"
#include "row_writer.h"
#include "utf8_text.h"
#include "whole_file.h"
#include "xlsx_sheet.h"
#include "xlsx_writer.h"

namespace vesk::ui {
namespace {

// Going through char8_t marks the bytes as UTF-8, so names are not read in the local code page.
std::filesystem::path PathOf(const QString& name) {
  const QByteArray utf8 = name.toUtf8();
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.constData()),
                                             static_cast<std::size_t>(utf8.size())));
}

QString FailureText(const std::string& failure) { return QString::fromLocal8Bit(failure.c_str()); }

}  // namespace

QString PathForFormat(const QString& path, RowFormat format) {
  const QString wanted = FromUtf8(FormatName(format));
  const QString fileName = QFileInfo(path).fileName();
  // Looks at the file name alone, so a dot in a folder's name is no extension; nor is a leading
  // one, since dot must be above 0.
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  const QString suffix = dot > 0 ? fileName.mid(dot + 1) : QString();
  if (suffix.compare(wanted, Qt::CaseInsensitive) == 0) return path;
  for (const ExportChoice& choice : kExportChoices) {
    if (suffix.compare(FromUtf8(FormatName(choice.form.format)), Qt::CaseInsensitive) == 0) {
      // "old.run.xlsx" as CSV loses its last 4 characters and becomes "old.run.csv".
      return path.left(path.size() - suffix.size()) + wanted;
    }
  }
  return path + QLatin1Char('.') + wanted;
}

ColumnPlan ExportPlan(const ViewDescriptor& view, const RowTable& rows) {
  return ColumnPlan(view.columnTitles, rows.flaggedRows().empty() ? FlagsPlace::None : FlagsPlace::Last);
}

std::string ExportedBytes(const OutputForm& form, const ColumnPlan& plan, const RowTable& rows) {
  // The lead goes in ahead of the encoder; rows then pass from writer to encoder to string sink,
  // which adds to bytes.
  std::string bytes(form.lead());
  StringSink text(bytes);
  EncodedSink encoded(text, form.encoding);
  ByteSink& sink = encoded.sink();
  const RowWriter writer(form.format, plan);
  writer.WriteHeader(sink);
  writer.WriteRows(rows, sink);
  sink.Finish();  // a string's sink cannot fail
  return bytes;
}

QString ExportRows(const QString& path, const OutputForm& form, const ViewDescriptor& view, const RowTable& rows) {
  const std::filesystem::path target = PathOf(path);
  if (!IsWorkbook(form.format)) return FailureText(SaveWhole(target, ExportedBytes(form, ExportPlan(view, rows), rows)));
  // The workbook library writes its file itself: under the partial name, renamed once complete.
  const XlsxSheet sheet(view, ExportPlan(view, rows));
  XlsxWriter writer(PartialPathOf(target), sheet);
  writer.WriteRows(rows);
  // Finish has to succeed before the commit: a failure returns here, before the partial file takes
  // the target's name.
  if (const std::string failure = writer.Finish(); !failure.empty()) return FailureText(failure);
  return FailureText(CommitPartial(target));
}

QString ExportRows(const QString& path, const OutputForm& form, const ExportTable& table, const RowTable& rows) {
  const std::filesystem::path target = PathOf(path);
  // One plan without flags serves both routes. The table's spans and sheet name are only views, so
  // their data must last through the call.
  const ColumnPlan plan(table.titles, FlagsPlace::None);
  if (!IsWorkbook(form.format)) return FailureText(SaveWhole(target, ExportedBytes(form, plan, rows)));
  const XlsxSheet sheet(table.sheetName, plan, table.types, table.widths);
  XlsxWriter writer(PartialPathOf(target), sheet);
  writer.WriteRows(rows);
  if (const std::string failure = writer.Finish(); !failure.empty()) return FailureText(failure);
  return FailureText(CommitPartial(target));
}

ExportTarget AskExportTarget(QWidget* parent, const QString& suggested) {
  // The list of types is the record views' (their translations' context).
  const auto text = [](const char* source) { return QCoreApplication::translate("vesk::ui::RecordView", source); };
  QStringList filters;
  for (const ExportChoice& choice : kExportChoices) filters << text(choice.filter);
  // Kept outside the loop, so a repeated dialog opens on the type last chosen.
  QString chosenFilter = filters.first();
  QString start = suggested;
  for (;;) {
    const QString picked = QFileDialog::getSaveFileName(parent, text(QT_TRANSLATE_NOOP("vesk::ui::RecordView", "导出")),
                                                        start, filters.join(QStringLiteral(";;")), &chosenFilter);
    if (picked.isEmpty()) return {};
    // filters follows kExportChoices in order, so position 2 is the third form; a filter not found
    // gives -1 and falls to the first. The form's address stays valid after the return, as the
    // array is static.
    const OutputForm& form =
        kExportChoices[static_cast<std::size_t>(std::max<qsizetype>(0, filters.indexOf(chosenFilter)))].form;
    const QString path = PathForFormat(picked, form.format);
    if (MayReplace(parent, picked, path)) return {path, &form};
    // Not to be replaced: the dialog again, on the name that was, as after its own question.
    start = path;
  }
}

}  // namespace vesk::ui
