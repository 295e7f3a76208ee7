#pragma once
// The lines of an export: the rows of one view with the columns that say where each came from
// (source, side, record, offset) in front of the view's own, and the lines of the problems file.
// CSV follows RFC 4180 with a header line; JSON lines give record and offset as numbers and every
// cell as a string, as `vesklog KIND --format jsonl` does.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "row_table.h"
#include "view_kinds.h"

namespace vesk::cli {

enum class ExportFormat { Csv, Jsonl };

// "csv" or "jsonl": the file name extension and the --format value.
std::string_view FormatName(ExportFormat format);

// The header line of a kind's file (empty for JSON lines).
std::string RowsHeader(const ViewDescriptor& view, ExportFormat format);

// The lines of one file's rows: what every line starts with (source, side and, for JSON lines,
// the column keys) is escaped once, when the file's writer is made.
class RowLineWriter {
 public:
  RowLineWriter(ExportFormat format, const ViewDescriptor& view, std::string_view source, std::string_view side);

  // Appends one line per row of `rows`, whose first row is record `firstRecord` of the file.
  void Append(std::string& out, const RowTable& rows, std::size_t firstRecord) const;

 private:
  void AppendCsvLines(std::string& out, const RowTable& rows, std::size_t columns, std::size_t firstRecord) const;

  ExportFormat format_;
  std::size_t columns_;
  std::string lead_;               // up to the record number
  std::vector<std::string> keys_;  // JSON lines: `,"TITLE":` for each column
};

// Something that kept a file, or part of it, out of the export, or that the user should know
// about it. Kind and side are empty for a folder that could not be listed; record and offset are
// set where the problem sits at one record.
struct Problem {
  std::string source;
  std::string_view side;
  std::string_view kind;
  std::optional<std::size_t> record;
  std::optional<std::size_t> offset;
  std::string message;  // the text the viewer shows ("文件太大！") or the notice
  std::string reason;   // the system's detail ("not a regular file"), empty when there is none
};

std::string ProblemsHeader(ExportFormat format);
void AppendProblem(std::string& out, ExportFormat format, const Problem& problem);

}  // namespace vesk::cli
