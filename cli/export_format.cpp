/*
 * Builds the lines of an export as text, in CSV or JSON lines, for the rows of a view and for the
 * problems file. The functions append to a string the caller owns and do no output of their own.
 * Both kinds of line begin with the same four location columns, so the header functions and the
 * functions that write values must keep the same order. RowLineWriter prepares the unchanging
 * start of a line once and then serves batch after batch of the same file.
 */
#include "export_format.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <vector>

#include "row_writers.h"

namespace vesk::cli {
namespace {

constexpr std::string_view kCsvLineEnd = "\r\n";
// Header order only; the values are written field by field in RowLineWriter and AppendProblem,
// which must follow it.
constexpr std::string_view kLocationColumns[] = {"source", "side", "record", "offset"};
constexpr std::string_view kProblemColumns[] = {"kind", "message", "reason"};

void AppendNumber(std::string& out, std::size_t value) {
  // The largest 64-bit value, 18446744073709551615, has 20 digits, so to_chars cannot run out of
  // room and its error code need not be read.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, static_cast<std::size_t>(end - digits));
}

// A missing number leaves the CSV field empty, so it cannot be mistaken for record 0.
void AppendCsvOptionalNumber(std::string& out, const std::optional<std::size_t>& value) {
  if (value) AppendNumber(out, *value);
}

// Writes null rather than leaving the key out, so the objects of the problems file have the same
// keys throughout.
void AppendJsonOptionalNumber(std::string& out, const std::optional<std::size_t>& value) {
  if (value) AppendNumber(out, *value); else out.append("null");
}

void AppendCsvTitles(std::string& out, std::span<const std::string_view> titles) {
  for (const auto title : titles) {
    out.push_back(',');
    AppendCsvField(out, title);
  }
}

// Returns the line without its end, so that RowsHeader can still add titles. The names go in
// unescaped, which suits the fixed names above but not a view's titles; those go through
// AppendCsvTitles.
std::string CsvHeader(std::span<const std::string_view> extra) {
  std::string line;
  for (const auto name : kLocationColumns) {
    if (!line.empty()) line.push_back(',');
    line.append(name);
  }
  for (const auto name : extra) line.append(",").append(name);
  return line;
}

}  // namespace

std::string_view FormatName(ExportFormat format) { return format == ExportFormat::Csv ? "csv" : "jsonl"; }

// For titles A and B this gives source,side,record,offset,A,B and a line end.
std::string RowsHeader(const ViewDescriptor& view, ExportFormat format) {
  if (format != ExportFormat::Csv) return {};
  std::string line = CsvHeader({});
  AppendCsvTitles(line, view.columnTitles);
  line.append(kCsvLineEnd);
  return line;
}

// For source s1 and side a, lead_ becomes `s1,a,` in CSV and `{"source":"s1","side":"a","record":`
// in JSON lines. In CSV keys_ stays empty, so only the JSON branch of Append may use it.
RowLineWriter::RowLineWriter(ExportFormat format, const ViewDescriptor& view, std::string_view source,
                             std::string_view side)
    : format_(format), columns_(view.columnTitles.size()) {
  if (format == ExportFormat::Csv) {
    AppendCsvField(lead_, source);
    lead_.push_back(',');
    AppendCsvField(lead_, side);
    lead_.push_back(',');
    return;
  }
  lead_.append("{\"source\":");
  AppendJsonString(lead_, source);
  lead_.append(",\"side\":");
  AppendJsonString(lead_, side);
  lead_.append(",\"record\":");
  keys_.reserve(columns_);
  for (const auto title : view.columnTitles) {
    std::string key(",");
    AppendJsonString(key, title);
    key.push_back(':');
    keys_.push_back(std::move(key));
  }
}

// Changes nothing in the writer, so a file can be passed in several batches: with firstRecord
// 1000, the row at index 2 is written as record 1002. Taking the smaller column count keeps
// keys_[column] in range when the table is wider than the view's titles.
void RowLineWriter::Append(std::string& out, const RowTable& rows, std::size_t firstRecord) const {
  const std::size_t columns = std::min(columns_, rows.columnCount());
  if (format_ == ExportFormat::Csv) {
    AppendCsvLines(out, rows, columns, firstRecord);
    return;
  }
  for (std::size_t row = 0; row < rows.rowCount(); ++row) {
    out.append(lead_);
    AppendNumber(out, firstRecord + row);
    out.append(",\"offset\":");
    AppendNumber(out, rows.sourceOffset(row));
    for (std::size_t column = 0; column < columns; ++column) {
      out.append(keys_[column]);
      AppendJsonString(out, rows.cell(row, column));
    }
    out.append("}\n");
  }
}

void RowLineWriter::AppendCsvLines(std::string& out, const RowTable& rows, std::size_t columns,
                                   std::size_t firstRecord) const {
  // Room for the whole batch made once and written straight through, as vesklog's own CSV is.
  constexpr std::size_t kNumberBytes = 20;
  // Start of the line, two numbers, the comma after each and the line end: a lead_ of 5 bytes
  // gives 5 + 40 + 2 + 2 = 49.
  const std::size_t perLine = lead_.size() + 2 * kNumberBytes + 1 + 1 + kCsvLineEnd.size();
  std::size_t room = 0;
  // Must be an upper bound: the second loop writes through a bare pointer, and PutCsvCells is
  // given no end to stop at.
  for (std::size_t row = 0; row < rows.rowCount(); ++row) room += perLine + MaxCsvCellsBytes(rows, row, columns);
  std::size_t written = out.size();
  out.resize(written + room);
  char* p = out.data() + written;
  for (std::size_t row = 0; row < rows.rowCount(); ++row) {
    p = std::copy(lead_.begin(), lead_.end(), p);
    p = std::to_chars(p, p + kNumberBytes, firstRecord + row).ptr;
    *p++ = ',';
    p = std::to_chars(p, p + kNumberBytes, rows.sourceOffset(row)).ptr;
    // Without cells the comma is left out too, so the line has the four fields that a header
    // without titles has.
    if (columns > 0) {
      *p++ = ',';
      p = PutCsvCells(p, rows, row, columns);
    }
    p = std::copy(kCsvLineEnd.begin(), kCsvLineEnd.end(), p);
  }
  written = static_cast<std::size_t>(p - out.data());
  // Cuts off the part of the estimate that was not used; what `out` held before the call is
  // untouched.
  out.resize(written);
}

std::string ProblemsHeader(ExportFormat format) {
  if (format != ExportFormat::Csv) return {};
  std::string line = CsvHeader(kProblemColumns);
  line.append(kCsvLineEnd);
  return line;
}

// Both branches keep the order of kLocationColumns followed by kProblemColumns. For CSV this order
// is the only link between a value and its header.
void AppendProblem(std::string& out, ExportFormat format, const Problem& problem) {
  if (format == ExportFormat::Csv) {
    AppendCsvField(out, problem.source);
    out.push_back(',');
    AppendCsvField(out, problem.side);
    out.push_back(',');
    AppendCsvOptionalNumber(out, problem.record);
    out.push_back(',');
    AppendCsvOptionalNumber(out, problem.offset);
    out.push_back(',');
    AppendCsvField(out, problem.kind);
    out.push_back(',');
    AppendCsvField(out, problem.message);
    out.push_back(',');
    AppendCsvField(out, problem.reason);
    out.append(kCsvLineEnd);
    return;
  }
  out.append("{\"source\":");
  AppendJsonString(out, problem.source);
  out.append(",\"side\":");
  AppendJsonString(out, problem.side);
  out.append(",\"record\":");
  AppendJsonOptionalNumber(out, problem.record);
  out.append(",\"offset\":");
  AppendJsonOptionalNumber(out, problem.offset);
  out.append(",\"kind\":");
  AppendJsonString(out, problem.kind);
  out.append(",\"message\":");
  AppendJsonString(out, problem.message);
  out.append(",\"reason\":");
  AppendJsonString(out, problem.reason);
  out.append("}\n");
}

}  // namespace vesk::cli
