#pragma once
// The three ways vesklog prints a table of rows: CSV, JSON lines and aligned terminal columns.
// Each writer takes the column titles and the decoded rows and writes UTF-8 to a sink, a row at a
// time from one reused buffer (CSV: straight into the sink's block), so no cell costs a heap
// allocation.
#include <optional>
#include <span>
#include <string_view>

#include "output_sink.h"
#include "row_table.h"

namespace vesk::cli {

enum class OutputFormat { Table, Csv, Jsonl };

// "table", "csv", "jsonl"; nullopt for anything else.
std::optional<OutputFormat> ParseOutputFormat(std::string_view name);

// RFC 4180: a header line of the titles, then one line per row, fields separated by commas and
// lines ended by CRLF. A field holding a comma, a quote, CR or LF is quoted with its quotes doubled.
void WriteCsv(std::span<const std::string_view> titles, const RowTable& rows, ByteSink& out);
void WriteCsvHeader(std::span<const std::string_view> titles, ByteSink& out);
void WriteCsvRows(std::size_t columns, const RowTable& rows, ByteSink& out);

// One JSON object per row and line ("\n"), keys the titles in column order, every value a string.
// No header line. Bytes that are not UTF-8 become U+FFFD so every line parses.
void WriteJsonLines(std::span<const std::string_view> titles, const RowTable& rows, ByteSink& out);

// Columns padded to their widest cell by display width (CJK counts 2), two spaces apart, the
// titles on the first line. Control characters show as visible signs and never reach the terminal.
void WriteTable(std::span<const std::string_view> titles, const RowTable& rows, ByteSink& out);

void WriteRows(OutputFormat format, std::span<const std::string_view> titles, const RowTable& rows,
               ByteSink& out);

// Streaming: CSV and JSON lines can be written batch by batch as the rows are decoded (the table
// needs every row first, to know its column widths). WriteHeader writes what comes before the
// rows (the CSV header line; nothing for JSON lines), WriteBatch the rows of one batch.
bool CanStream(OutputFormat format);
void WriteHeader(OutputFormat format, std::span<const std::string_view> titles, ByteSink& out);
void WriteBatch(OutputFormat format, std::span<const std::string_view> titles, const RowTable& rows, ByteSink& out);

// The cells of one row as CSV fields, written at p and joined by commas (no line end): room for
// MaxCsvCellsBytes first. Returns the end.
inline constexpr std::size_t kCopySlack = 16;
std::size_t MaxCsvCellsBytes(const RowTable& rows, std::size_t row, std::size_t columns);
char* PutCsvCells(char* p, const RowTable& rows, std::size_t row, std::size_t columns);

// Appends one CSV field, quoted where needed.
void AppendCsvField(std::string& out, std::string_view field);
// Appends a JSON string literal, quotes included.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace vesk::cli
