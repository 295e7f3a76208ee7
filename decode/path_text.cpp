/*
 * Checks whether text is UTF-8 and escapes, one path part at a time, what is not.
 */
#include "path_text.h"

#include <algorithm>

#include "utf8.h"

namespace vesk {

bool IsUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t length = 0;
    if (DecodeUtf8Scalar(text.substr(at), length) < 0) return false;
    at += length;
  }
  return true;
}

std::string Utf8OrEscaped(std::string_view text) {
  if (IsUtf8(text)) return std::string(text);
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 4);
  std::size_t at = 0;
  while (at <= text.size()) {
    // After the last '/', find gives npos; cut to the text's size, it puts at one past the end and
    // stops the loop. Uncut, npos + 1 would wrap to 0 and start over.
    const std::size_t slash = std::min(text.find('/', at), text.size());
    const std::string_view part = text.substr(at, slash - at);
    if (IsUtf8(part)) {
      out += part;
    } else {
      for (const char c : part) {
        // A plain char may be negative, which would break the comparison and the kHex index.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
          out += c;
        } else {
          out += "\\x";
          out += kHex[byte >> 4];
          out += kHex[byte & 0x0F];
        }
      }
    }
    if (slash < text.size()) out += '/';
    at = slash + 1;
  }
  return out;
}

}  // namespace vesk
