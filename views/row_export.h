#pragma once
// "导出…": the rows on screen written to a file through the command line's own row writers, so a
// saved file holds exactly the bytes `vesklog` writes for the same query and output form, with
// `--flags` when any row has flags (the UTF-8 CSV after a byte order mark, which spreadsheets need
// to read it as UTF-8; a workbook through the same workbook writer, the view's every column).
#include <array>
#include <span>
#include <string>
#include <string_view>

#include <QString>
#include <QtGlobal>

class QWidget;

#include "column_plan.h"
#include "output_form.h"
#include "row_table.h"
#include "value_type.h"
#include "view_kinds.h"

namespace vesk::ui {

// One entry of the save dialog's list of types: what is written, and its name there (translated
// in the list's context, RecordView's).
struct ExportChoice {
  OutputForm form;
  const char* filter;
};

inline constexpr std::array<ExportChoice, 4> kExportChoices{{
    {{RowFormat::Csv, TextEncoding::Utf8, true},
     QT_TRANSLATE_NOOP("vesk::ui::RecordView", "CSV，UTF-8 带 BOM (*.csv)")},
    {{RowFormat::Csv, TextEncoding::Gbk, false}, QT_TRANSLATE_NOOP("vesk::ui::RecordView", "CSV，GBK (*.csv)")},
    {{RowFormat::Jsonl, TextEncoding::Utf8, false},
     QT_TRANSLATE_NOOP("vesk::ui::RecordView", "JSON Lines (*.jsonl)")},
    {{RowFormat::Xlsx, TextEncoding::Utf8, false},
     QT_TRANSLATE_NOOP("vesk::ui::RecordView", "Excel 工作簿 (*.xlsx)")},
}};

// The columns a view's rows are saved with: the view's every column and, when any row has flags,
// its flags last, as `vesklog --flags` writes them, so a damaged row is never saved as plain
// numbers.
ColumnPlan ExportPlan(const ViewDescriptor& view, const RowTable& rows);

// The file's bytes: the form's lead, the header line, if the format has one, and a line per row.
// Text formats only.
std::string ExportedBytes(const OutputForm& form, const ColumnPlan& plan, const RowTable& rows);

// The path the chosen type is saved under: its extension follows the type. A name that already
// ends in the type's extension is kept; one that ends in another export type's extension has that
// replaced ("mismatch.csv" saved as a workbook is "mismatch.xlsx"); any other name gets the type's
// extension after it, as it is ("report.v2" -> "report.v2.csv").
QString PathForFormat(const QString& path, RowFormat format);

// Saves the view's rows at path as the form says, whole or not at all (WholeFile). Returns why it
// failed, or an empty text.
QString ExportRows(const QString& path, const OutputForm& form, const ViewDescriptor& view, const RowTable& rows);

// A table that is no view's (the checks' findings): its column titles, each column's type and
// width in characters in a workbook, and the workbook's sheet name (kept by the caller, IsSheetName).
struct ExportTable {
  std::span<const std::string_view> titles;
  std::span<const ValueType> types;
  std::span<const double> widths;
  std::string_view sheetName;
};

// Saves such a table's rows at path as the form says, whole or not at all, with every column and
// no flags. Returns why it failed, or an empty text.
QString ExportRows(const QString& path, const OutputForm& form, const ExportTable& table, const RowTable& rows);

// The save dialog of "导出…": asks for a file starting from `suggested` (a .csv name) and one of
// kExportChoices, and gives the path, its extension following the type (PathForFormat), and the
// form; an empty path when the user cancelled. A file of the changed name that exists is replaced
// only when the user says so (MayReplace); otherwise the dialog asks again.
struct ExportTarget {
  QString path;
  const OutputForm* form = nullptr;
};
ExportTarget AskExportTarget(QWidget* parent, const QString& suggested);

}  // namespace vesk::ui
