// JSON lines: one object per row.
#include "row_writers.h"

namespace vesk::cli {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// Length of the well-formed UTF-8 character starting at s, or 0 when it is not one.
std::size_t Utf8Length(std::string_view s) {
  // Reads the first byte at once, so `s` must not be empty.
  const auto lead = static_cast<unsigned char>(s[0]);
  std::size_t length;
  // C0 and C1 could only start overlong forms, and 80 to BF are continuation bytes; they fall
  // through to 0, as do F5 and above.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  } else {
    return 0;
  }
  // A character cut off by the end of the text counts as malformed.
  if (s.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0;
  }
  // Overlong three- and four-byte forms, surrogates and code points past U+10FFFF.
  const auto second = static_cast<unsigned char>(s[1]);
  // E0 80 80 would be a long form of U+0000, ED A0 80 is the surrogate U+D800, and F4 90 80 80
  // would be U+110000.
  if (lead == 0xE0 && second < 0xA0) return 0;
  if (lead == 0xED && second >= 0xA0) return 0;
  if (lead == 0xF0 && second < 0x90) return 0;
  if (lead == 0xF4 && second >= 0x90) return 0;
  return length;
}

}  // namespace

// Gives valid JSON whatever bytes `text` holds: malformed ones are replaced, not passed on.
void AppendJsonString(std::string& out, std::string_view text) {
  out.push_back('"');
  std::size_t at = 0;
  while (at < text.size()) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\') {
      // Runs of plain ASCII are copied in one piece. A run has at least one byte, so the loop
      // moves on.
      std::size_t end = at + 1;
      while (end < text.size()) {
        const auto next = static_cast<unsigned char>(text[end]);
        if (next < 0x20 || next >= 0x80 || next == '"' || next == '\\') break;
        ++end;
      }
      out.append(text.substr(at, end - at));
      at = end;
      continue;
    }
    switch (byte) {
      case '"': out.append("\\\""); break;
      case '\\': out.append("\\\\"); break;
      case '\b': out.append("\\b"); break;
      case '\f': out.append("\\f"); break;
      case '\n': out.append("\\n"); break;
      case '\r': out.append("\\r"); break;
      case '\t': out.append("\\t"); break;
      default:
        if (byte < 0x20) {
          const char escape[6] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0x0F]};
          out.append(escape, sizeof escape);
        } else if (const std::size_t length = Utf8Length(text.substr(at)); length > 0) {
          out.append(text.substr(at, length));
          at += length;
          // Skips the ++at below, as the whole character has been stepped over.
          continue;
        } else {
          // Replaces one byte at a time: a text ending in the cut character E4 B8 gets two
          // replacement signs.
          out.append("\xEF\xBF\xBD");  // U+FFFD for a byte that is not UTF-8
        }
    }
    ++at;
  }
  out.push_back('"');
}

// Cells are written as strings, numbers included, which keeps leading zeros. Without columns a row
// becomes {}.
void WriteJsonLines(std::span<const std::string_view> titles, const RowTable& rows, ByteSink& out) {
  const std::size_t columns = std::min(titles.size(), rows.columnCount());
  std::string line;  // reused: its capacity settles after the first rows
  for (std::size_t row = 0; row < rows.rowCount(); ++row) {
    line.clear();
    line.push_back('{');
    for (std::size_t column = 0; column < columns; ++column) {
      if (column > 0) line.push_back(',');
      AppendJsonString(line, titles[column]);
      line.push_back(':');
      AppendJsonString(line, rows.cell(row, column));
    }
    line.append("}\n");
    out.Write(line);
  }
}

}  // namespace vesk::cli
