#pragma once
// "导出…": the rows on screen written to a file through the command line's own row writers, so a
// saved file holds exactly the bytes `vesklog` writes for the same query (the UTF-8 CSV after a
// byte order mark, which spreadsheets need to read it as UTF-8; a workbook through the same
// workbook writer, the view's every column).
#include <span>
#include <string>
#include <string_view>

#include <QString>

#include "row_table.h"
#include "view_kinds.h"

namespace vesk::ui {

enum class ExportFormat { CsvUtf8Bom, CsvGbk, Jsonl, Xlsx };

// The file's bytes: the header line, if the format has one, and a line per row. Text formats only.
std::string ExportedBytes(ExportFormat format, std::span<const std::string_view> titles, const RowTable& rows);

// Saves the view's rows at path in the format, whole or not at all (as SaveFileWhole). Returns why
// it failed, or an empty text.
QString ExportRows(const QString& path, ExportFormat format, const ViewDescriptor& view, const RowTable& rows);

// Writes bytes to "<path>.partial" and renames it to path once complete, so a failure leaves
// nothing half-written under the chosen name. Returns why it failed, or an empty text.
QString SaveFileWhole(const QString& path, std::string_view bytes);

// The extension a file of the format gets when the user typed none: "csv", "jsonl" or "xlsx".
QString ExportExtension(ExportFormat format);

}  // namespace vesk::ui
