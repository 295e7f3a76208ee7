#pragma once
// RFC 4180 fields: a field holding a comma, a quote, CR or LF is quoted, its quotes doubled.
#include <cstddef>
#include <string>
#include <string_view>

namespace vesk {

bool NeedsCsvQuotes(std::string_view field);

// The most bytes PutCsvField writes for a field of `bytes` bytes.
constexpr std::size_t MaxCsvFieldBytes(std::size_t bytes) { return 2 * bytes + 2; }

// Writes the field at p, quoted where needed, and returns the end.
char* PutCsvField(char* p, std::string_view field);
void AppendCsvField(std::string& out, std::string_view field);

}  // namespace vesk
