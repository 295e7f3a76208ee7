#include "row_writer.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstring>
#include <utility>

#include "csv_text.h"
#include "json_text.h"
#include "put_bytes.h"
#include "records_writer.h"
#include "table_writer.h"

namespace vesk {
namespace {

constexpr std::string_view kOriginTitles[] = {"source", "side", "record", "offset"};
constexpr std::string_view kCsvLineEnd = "\r\n";
constexpr std::size_t kNumberBytes = 20;  // the digits of any std::size_t
// Short cells and keys are moved as one block of this size: a call to memcpy per cell cost more
// than the copying. The room claimed for a line has this much to spare past its end.
constexpr std::size_t kCopySlack = 32;

// Copies bytes that are followed by enough readable bytes before readableEnd as one block of
// `Block` bytes where they are short; the room written into must have that much to spare.
template <std::size_t Block>
char* PutShort(char* p, std::string_view bytes, const char* readableEnd) {
  static_assert(Block <= kCopySlack);
  if (bytes.empty()) return p;  // its data() may be null, no pointer to measure from
  if (bytes.size() <= Block && readableEnd - bytes.data() >= static_cast<std::ptrdiff_t>(Block)) {
    std::memcpy(p, bytes.data(), Block);
  } else {
    std::memcpy(p, bytes.data(), bytes.size());
  }
  return p + bytes.size();
}

char* PutNumber(char* p, std::size_t value) { return std::to_chars(p, p + kNumberBytes, value).ptr; }

void AppendNumber(std::string& out, std::size_t value) {
  char digits[kNumberBytes];
  out.append(digits, static_cast<std::size_t>(PutNumber(digits, value) - digits));
}

// The flags text of each row in turn, for a writer that goes through a table's rows in order: only
// the few flagged rows have an entry, so the next one is all there is to look at. A row's text
// lasts until the next row's is asked for.
class RowFlagsInOrder {
 public:
  explicit RowFlagsInOrder(const RowTable& rows) : rows_(rows), flagged_(rows.flaggedRows()) {}
  std::string_view Of(std::size_t row) {
    if (next_ == flagged_.size() || flagged_[next_].row != row) return {};
    text_.clear();
    rows_.AppendFlagsText(text_, flagged_[next_++]);
    return text_;
  }

 private:
  const RowTable& rows_;
  std::span<const FlaggedRow> flagged_;
  std::size_t next_ = 0;
  std::string text_;
};

}  // namespace

RowWriter::RowWriter(RowFormat format, ColumnPlan plan, std::optional<RowOrigin> origin)
    : format_(format), plan_(std::move(plan)), hasOrigin_(origin.has_value()),
      recordSize_(origin ? origin->recordSize : 0) {
  assert(!origin || IsFileFormat(format));
  if (format == RowFormat::Csv && origin) {
    AppendCsvField(lead_, origin->source);
    lead_.push_back(',');
    AppendCsvField(lead_, origin->side);
    lead_.push_back(',');
  } else if (format == RowFormat::Jsonl) {
    lead_.push_back('{');
    if (origin) {
      lead_.append("\"source\":");
      AppendJsonString(lead_, origin->source);
      lead_.append(",\"side\":");
      AppendJsonString(lead_, origin->side);
      lead_.append(",\"record\":");
    }
    keyStarts_.push_back(0);
    const auto titles = plan_.titles();
    for (std::size_t column = 0; column < titles.size(); ++column) {
      if (column > 0) keys_.append("\",");
      AppendJsonString(keys_, titles[column]);
      keys_.append(":\"");
      keyStarts_.push_back(static_cast<std::uint32_t>(keys_.size()));
    }
    keys_.append(kCopySlack, '\0');
  }
}

void RowWriter::WriteHeader(ByteSink& out) const {
  if (format_ != RowFormat::Csv) return;
  std::string line;
  if (hasOrigin_) {
    for (const auto title : kOriginTitles) line.append(title).push_back(',');
  }
  for (const auto title : plan_.titles()) {
    AppendCsvField(line, title);
    line.push_back(',');
  }
  if (!line.empty()) line.pop_back();
  line.append(kCsvLineEnd);
  out.Write(line);
}

void RowWriter::WriteRows(const RowTable& rows, ByteSink& out, std::size_t firstRecord) const {
  switch (format_) {
    case RowFormat::Csv: WriteCsvRows(rows, out, firstRecord); return;
    case RowFormat::Jsonl: WriteJsonRows(rows, out, firstRecord); return;
    case RowFormat::Table: WriteTable(plan_, rows, out); return;
    case RowFormat::Records: WriteRecords(plan_, rows, out, firstRecord); return;
    case RowFormat::Xlsx: assert(false && "a workbook is written by XlsxWriter"); return;
  }
}

namespace {

// A row's cells of the planned view columns as a writer goes through them: taken in order from the
// row's one run of text when the plan writes the view as it is, else column by column.
struct PlannedCells {
  PlannedCells(const RowTable& table, const ColumnPlan& plan)
      : rows(table), inOrder(plan.viewInOrder()), columns(plan.viewColumns()), count(plan.viewCellsIn(table)) {}

  const RowTable& rows;
  const bool inOrder;  // a copy, which the writes through char pointers cannot be taken to change
  const std::span<const std::size_t> columns;
  const std::size_t count;  // ColumnPlan::viewCellsIn

  std::string_view operator()(std::size_t row, std::size_t cell) const {
    if (inOrder) return rows.cell(row, cell);
    const std::size_t source = columns[cell];
    return source < rows.columnCount() ? rows.cell(row, source) : std::string_view();
  }
  // The row's cells as one text when they are one run; else their bytes in all, and whether any
  // needs what `needs` finds.
  template <typename Needs>
  std::pair<std::size_t, bool> Scan(std::size_t row, Needs needs) const {
    if (inOrder) {
      const std::string_view text = count > 0 ? rows.rowText(row) : std::string_view();
      return {text.size(), needs(text)};
    }
    std::size_t bytes = 0;
    bool any = false;
    for (std::size_t cell = 0; cell < count; ++cell) {
      const std::string_view text = (*this)(row, cell);
      bytes += text.size();
      any = any || needs(text);
    }
    return {bytes, any};
  }
};

}  // namespace

void RowWriter::WriteCsvRows(const RowTable& rows, ByteSink& out, std::size_t firstRecord) const {
  const PlannedCells cells(rows, plan_);
  const bool flagsFirst = plan_.flags() == FlagsPlace::First;
  const bool flagsLast = plan_.flags() == FlagsPlace::Last;
  const std::size_t columns = cells.count + (flagsFirst || flagsLast ? 1 : 0);
  if (columns == 0 && !hasOrigin_) return;
  const std::string_view all = rows.allText();
  const char* const textEnd = all.data() + all.size();
  const std::size_t fixedBytes = lead_.size() + 2 * kNumberBytes + 3 + 3 * columns + kCsvLineEnd.size() + kCopySlack;
  RowFlagsInOrder flags(rows);
  for (std::size_t row = 0; row < rows.rowCount(); ++row) {
    const auto [textBytes, quotes] = cells.Scan(row, NeedsCsvQuotes);
    const std::string_view rowFlags = flagsFirst || flagsLast ? flags.Of(row) : std::string_view();
    char* const start = out.Claim(fixedBytes + MaxCsvFieldBytes(textBytes) + MaxCsvFieldBytes(rowFlags.size()));
    char* p = start;
    if (hasOrigin_) {
      p = PutBytes(p, lead_);
      p = PutNumber(p, recordSize_ != 0 ? rows.sourceOffset(row) / recordSize_ : firstRecord + row);
      *p++ = ',';
      p = PutNumber(p, rows.sourceOffset(row));
      if (columns > 0) *p++ = ',';
    }
    if (flagsFirst) {
      p = PutCsvField(p, rowFlags);
      if (cells.count > 0) *p++ = ',';
    }
    if (quotes) {
      for (std::size_t cell = 0; cell < cells.count; ++cell) {
        if (cell > 0) *p++ = ',';
        p = PutCsvField(p, cells(row, cell));
      }
    } else {
      // The common case, checked once for the whole row: the cells go out as they are.
      for (std::size_t cell = 0; cell < cells.count; ++cell) {
        if (cell > 0) *p++ = ',';
        p = PutShort<16>(p, cells(row, cell), textEnd);
      }
    }
    if (flagsLast) {
      if (cells.count > 0) *p++ = ',';
      p = PutCsvField(p, rowFlags);
    }
    p = PutBytes(p, kCsvLineEnd);
    out.Release(p);
  }
}

void RowWriter::WriteJsonRows(const RowTable& rows, ByteSink& out, std::size_t firstRecord) const {
  const PlannedCells cells(rows, plan_);
  const bool flagsFirst = plan_.flags() == FlagsPlace::First;
  const bool flagsLast = plan_.flags() == FlagsPlace::Last;
  const std::size_t columns = cells.count + (flagsFirst || flagsLast ? 1 : 0);
  const std::size_t firstCell = flagsFirst ? 1 : 0;  // the planned column of the first cell
  const std::string_view all = rows.allText();
  const char* const textEnd = all.data() + all.size();
  const char* const keysEnd = keys_.data() + keys_.size();
  const std::size_t fixedBytes = lead_.size() + 2 * kNumberBytes + 12 + 1 + keyStarts_[columns] + 3 + kCopySlack;
  RowFlagsInOrder flags(rows);
  for (std::size_t row = 0; row < rows.rowCount(); ++row) {
    const auto [textBytes, escapes] = cells.Scan(row, NeedsJsonEscapes);
    const std::string_view rowFlags = flagsFirst || flagsLast ? flags.Of(row) : std::string_view();
    char* const start = out.Claim(fixedBytes + (escapes ? MaxJsonCharsBytes(textBytes) : textBytes) +
                                  MaxJsonCharsBytes(rowFlags.size()));
    char* p = PutBytes(start, lead_);
    if (hasOrigin_) {
      p = PutNumber(p, recordSize_ != 0 ? rows.sourceOffset(row) / recordSize_ : firstRecord + row);
      p = PutBytes(p, ",\"offset\":");
      p = PutNumber(p, rows.sourceOffset(row));
      if (columns > 0) *p++ = ',';
    }
    if (flagsFirst) {
      p = PutShort<32>(p, key(0), keysEnd);
      p = PutJsonChars(p, rowFlags);
    }
    for (std::size_t cell = 0; cell < cells.count; ++cell) {
      p = PutShort<32>(p, key(firstCell + cell), keysEnd);
      const std::string_view text = cells(row, cell);
      p = escapes ? PutJsonChars(p, text) : PutShort<16>(p, text, textEnd);
    }
    if (flagsLast) {
      p = PutShort<32>(p, key(cells.count), keysEnd);
      p = PutJsonChars(p, rowFlags);
    }
    p = PutBytes(p, columns > 0 ? "\"}\n" : "}\n");
    out.Release(p);
  }
}

void RowWriter::WriteLine(std::span<const std::string_view> cells, std::optional<std::size_t> record,
                          std::optional<std::size_t> offset, ByteSink& out) const {
  assert(hasOrigin_ && plan_.flags() == FlagsPlace::None && IsFileFormat(format_));
  const std::size_t columns = std::min(plan_.size(), cells.size());
  std::string line = lead_;
  if (format_ == RowFormat::Csv) {
    if (record) AppendNumber(line, *record);
    line.push_back(',');
    if (offset) AppendNumber(line, *offset);
    for (std::size_t column = 0; column < columns; ++column) {
      line.push_back(',');
      AppendCsvField(line, cells[column]);
    }
    line.append(kCsvLineEnd);
  } else {
    if (record) AppendNumber(line, *record); else line.append("null");
    line.append(",\"offset\":");
    if (offset) AppendNumber(line, *offset); else line.append("null");
    if (columns > 0) line.push_back(',');
    for (std::size_t column = 0; column < columns; ++column) {
      line.append(key(column));  // with the cell's opening quote
      const std::size_t at = line.size();
      line.resize(at + MaxJsonCharsBytes(cells[column].size()));
      line.resize(static_cast<std::size_t>(PutJsonChars(line.data() + at, cells[column]) - line.data()));
    }
    line.append(columns > 0 ? "\"}\n" : "}\n");
  }
  out.Write(line);
}

}  // namespace vesk
