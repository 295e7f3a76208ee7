#pragma once
// Writing decoded rows as CSV, JSON lines, an aligned table or records: what `vesklog KIND`
// prints and what an export writes into its files. A writer is made once per file (or per source
// file of an export); what every line repeats (the CSV origin fields, the JSON keys) is escaped
// then, and each row is written straight into the sink's room.
//
// CSV: RFC 4180, a header line of the titles, then one line per row, CRLF line ends.
// JSON lines: one object per row and line ("\n"), keys the titles in column order, every cell a
//   string; no header line. Bytes that are not UTF-8 become U+FFFD so every line parses.
// Table: columns padded to their widest cell by display width (CJK counts 2), two spaces apart,
//   the titles on the first line. Control characters show as visible signs and never reach the
//   terminal.
// Records: one "title: value" line per cell (just "title:" for an empty cell) and a blank line
//   between rows, for rows too wide for a terminal; the same visible signs as the table.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "column_plan.h"
#include "output_sink.h"
#include "row_format.h"
#include "row_table.h"

namespace vesk {

// Where an export's rows come from, written as the columns source, side, record and offset in
// front of the planned ones. In JSON lines record and offset are numbers.
struct RowOrigin {
  std::string_view source;
  std::string_view side;
  // When set, a row's record is its byte offset over this size rather than the batch's first
  // record plus the row: the rows of a date-filtered history are not consecutive records.
  std::size_t recordSize = 0;
};

class RowWriter {
 public:
  // Writes the plan's columns. The titles' text must outlive the writer. An origin goes with CSV
  // and JSON lines only.
  RowWriter(RowFormat format, ColumnPlan plan, std::optional<RowOrigin> origin = {});
  // Every column titled, in order, without flags.
  RowWriter(RowFormat format, std::span<const std::string_view> titles, std::optional<RowOrigin> origin = {})
      : RowWriter(format, ColumnPlan(titles), origin) {}

  // What comes before the rows: the CSV header line; nothing for JSON lines and the table.
  void WriteHeader(ByteSink& out) const;
  // One line per row. CSV, JSON lines and records may be written batch by batch, `firstRecord`
  // being the number of the batch's first row (records put a blank line before every row but the
  // very first); the table must be given all its rows at once, and writes its title line first.
  void WriteRows(const RowTable& rows, ByteSink& out, std::size_t firstRecord = 0) const;
  // One line of any cells, one per planned column (CSV and JSON lines, with an origin and a plan
  // without flags), where the record and offset may be missing: an empty field in CSV, null in
  // JSON lines.
  void WriteLine(std::span<const std::string_view> cells, std::optional<std::size_t> record,
                 std::optional<std::size_t> offset, ByteSink& out) const;

 private:
  void WriteCsvRows(const RowTable& rows, ByteSink& out, std::size_t firstRecord) const;
  void WriteJsonRows(const RowTable& rows, ByteSink& out, std::size_t firstRecord) const;
  std::string_view key(std::size_t column) const {
    return std::string_view(keys_).substr(keyStarts_[column], keyStarts_[column + 1] - keyStarts_[column]);
  }

  RowFormat format_;
  ColumnPlan plan_;
  bool hasOrigin_;
  std::size_t recordSize_ = 0;  // RowOrigin::recordSize
  // CSV: the escaped source and side, each followed by a comma. JSON lines: the line's start, up
  // to the record number (`{"source":"…","side":"…","record":`), or `{` without an origin.
  std::string lead_;
  // JSON lines: what comes before each planned column's text, `"TITLE":"` for the first and
  // `","TITLE":"` for the others, back to back and followed by kKeySlack bytes so that a short key
  // is copied as one block.
  std::string keys_;
  std::vector<std::uint32_t> keyStarts_;  // one more than there are planned columns
};

}  // namespace vesk
