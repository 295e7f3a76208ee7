/*
 * Scans a field for bytes that force quoting, then copies it whole or byte by byte between quotes,
 * into room made beforehand.
 */
#include "csv_text.h"

#include "byte_scan.h"

namespace vesk {

bool NeedsCsvQuotes(std::string_view field) {
  using namespace byte_scan;
  // Must test the same four bytes as `special`, or FindSpecial would skip a word holding one.
  const auto anySpecial = [](std::uint64_t word) {
    return HasByte(word, ',') || HasByte(word, '"') || HasByte(word, '\r') || HasByte(word, '\n');
  };
  const auto special = [](unsigned char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; };
  return FindSpecial(field, 0, anySpecial, special) < field.size();
}

char* PutCsvField(char* p, std::string_view field) {
  if (!NeedsCsvQuotes(field)) {
    // An empty field's data() may be null, which memcpy may not be given even for no bytes.
    if (!field.empty()) std::memcpy(p, field.data(), field.size());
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

void AppendCsvField(std::string& out, std::string_view field) {
  const std::size_t at = out.size();
  // PutCsvField checks no bounds, so the worst case is made room for first: a"b may take 8 bytes,
  // takes 6, and the rest is cut.
  out.resize(at + MaxCsvFieldBytes(field.size()));
  out.resize(static_cast<std::size_t>(PutCsvField(out.data() + at, field) - out.data()));
}

}  // namespace vesk
