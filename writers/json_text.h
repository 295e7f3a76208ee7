#pragma once
// JSON string contents: quotes, backslashes and control characters escaped, UTF-8 kept as it is,
// and every byte that is not part of well-formed UTF-8 turned into U+FFFD, so every line parses.
#include <cstddef>
#include <string>
#include <string_view>

namespace vesk {

// Whether PutJsonChars would change anything in text.
bool NeedsJsonEscapes(std::string_view text);

// The most bytes PutJsonChars writes for `bytes` bytes: a control byte becomes \u00XX.
constexpr std::size_t MaxJsonCharsBytes(std::size_t bytes) { return 6 * bytes; }

// Writes the escaped contents of text at p, without quotes, and returns the end.
char* PutJsonChars(char* p, std::string_view text);
// Appends a JSON string literal, quotes included.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace vesk
