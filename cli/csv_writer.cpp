// RFC 4180 output.
#include <cstdint>
#include <cstring>

#include "row_writers.h"

namespace vesk::cli {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;

// Whether any byte of the eight in `word` is `c`: exact, not a heuristic.
constexpr bool HasByte(std::uint64_t word, char c) {
  const std::uint64_t x = word ^ (kEveryByte * static_cast<unsigned char>(c));
  return ((x - kEveryByte) & ~x & (kEveryByte << 7)) != 0;
}

bool NeedsQuotes(std::string_view field) {
  // Eight bytes at a time: the check runs over every row's whole text, which is almost never quoted.
  std::size_t at = 0;
  for (; at + 8 <= field.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, field.data() + at, 8);
    if (HasByte(word, ',') || HasByte(word, '"') || HasByte(word, '\r') || HasByte(word, '\n')) return true;
  }
  for (; at < field.size(); ++at) {
    const char c = field[at];
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  }
  return false;
}

}  // namespace

void AppendCsvField(std::string& out, std::string_view field) {
  if (!NeedsQuotes(field)) {
    out.append(field);
    return;
  }
  out.push_back('"');
  for (std::size_t at = 0;;) {
    const std::size_t quote = field.find('"', at);
    if (quote == std::string_view::npos) {
      out.append(field.substr(at));
      break;
    }
    out.append(field.substr(at, quote + 1 - at));
    out.push_back('"');
    at = quote + 1;
  }
  out.push_back('"');
}

void WriteCsvHeader(std::span<const std::string_view> titles, ByteSink& out) {
  std::string line;
  for (std::size_t column = 0; column < titles.size(); ++column) {
    if (column > 0) line.push_back(',');
    AppendCsvField(line, titles[column]);
  }
  line.append(kLineEnd);
  out.Write(line);
}

namespace {

// Writes one field at p, quoted where needed, and returns the end.
char* PutCsvField(char* p, std::string_view field) {
  if (!NeedsQuotes(field)) {
    std::memcpy(p, field.data(), field.size());
    return p + field.size();
  }
  *p++ = '"';
  for (const char c : field) {
    if (c == '"') *p++ = '"';
    *p++ = c;
  }
  *p++ = '"';
  return p;
}

}  // namespace

std::size_t MaxCsvCellsBytes(const RowTable& rows, std::size_t row, std::size_t columns) {
  // Every byte doubled and quoted at worst, a comma between cells, and the slack of the 16-byte
  // copies below.
  return 2 * rows.rowText(row).size() + 3 * columns + kCopySlack;
}

char* PutCsvCells(char* p, const RowTable& rows, std::size_t row, std::size_t columns) {
  if (NeedsQuotes(rows.rowText(row))) {
    for (std::size_t column = 0; column < columns; ++column) {
      if (column > 0) *p++ = ',';
      p = PutCsvField(p, rows.cell(row, column));
    }
    return p;
  }
  // The common case, checked once for the whole row: the cells go out as they are. Most are a
  // few bytes, moved as one 16-byte block where the table's text reaches that far past them
  // (the room has kCopySlack for what lands past the cell); a call to memcpy per cell cost more
  // than the copying.
  const std::string_view all = rows.allText();
  const char* const textEnd = all.data() + all.size();
  for (std::size_t column = 0; column < columns; ++column) {
    const std::string_view cell = rows.cell(row, column);
    if (column > 0) *p++ = ',';
    if (cell.size() <= kCopySlack && textEnd - cell.data() >= static_cast<std::ptrdiff_t>(kCopySlack)) {
      std::memcpy(p, cell.data(), kCopySlack);
    } else {
      std::memcpy(p, cell.data(), cell.size());
    }
    p += cell.size();
  }
  return p;
}

void WriteCsvRows(std::size_t columns, const RowTable& rows, ByteSink& out) {
  columns = std::min(columns, rows.columnCount());
  if (columns == 0) return;
  for (std::size_t row = 0; row < rows.rowCount(); ++row) {
    char* p = out.Claim(MaxCsvCellsBytes(rows, row, columns) + 2);
    p = PutCsvCells(p, rows, row, columns);
    *p++ = '\r';
    *p++ = '\n';
    out.Release(p);
  }
}

void WriteCsv(std::span<const std::string_view> titles, const RowTable& rows, ByteSink& out) {
  WriteCsvHeader(titles, out);
  WriteCsvRows(titles.size(), rows, out);
}

}  // namespace vesk::cli
