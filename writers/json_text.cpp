#include "json_text.h"

#include "byte_scan.h"
#include "put_bytes.h"
#include "utf8.h"

namespace vesk {
namespace {

constexpr char kHex[] = "0123456789abcdef";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Control bytes, '"', '\\', and every byte of a multi-byte character, which must be checked.
constexpr bool IsSpecial(unsigned char c) { return c < 0x20 || c == '"' || c == '\\' || c >= 0x80; }

std::size_t FindSpecial(std::string_view text, std::size_t from) {
  using namespace byte_scan;
  const auto anySpecial = [](std::uint64_t word) {
    return HasHighByte(word) || HasByteBelow(word, 0x20) || HasByte(word, '"') || HasByte(word, '\\');
  };
  return byte_scan::FindSpecial(text, from, anySpecial, IsSpecial);
}

}  // namespace

bool NeedsJsonEscapes(std::string_view text) {
  // Well-formed UTF-8 needs no escape but is checked here like one: a cell almost never has any.
  return FindSpecial(text, 0) < text.size();
}

char* PutJsonChars(char* p, std::string_view text) {
  std::size_t at = 0;
  for (;;) {
    const std::size_t special = FindSpecial(text, at);
    p = PutBytes(p, text.substr(at, special - at));
    if (special == text.size()) return p;
    at = special;
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x80) {
      std::size_t length = 0;
      if (DecodeUtf8Scalar(text.substr(at), length) >= 0) {
        p = PutBytes(p, text.substr(at, length));
        at += length;
      } else {
        p = PutBytes(p, kReplacement);  // one for every byte that is not UTF-8
        ++at;
      }
      continue;
    }
    *p++ = '\\';
    switch (byte) {
      case '"': *p++ = '"'; break;
      case '\\': *p++ = '\\'; break;
      case '\b': *p++ = 'b'; break;
      case '\f': *p++ = 'f'; break;
      case '\n': *p++ = 'n'; break;
      case '\r': *p++ = 'r'; break;
      case '\t': *p++ = 't'; break;
      default:
        p = PutBytes(p, "u00");
        *p++ = kHex[byte >> 4];
        *p++ = kHex[byte & 0x0F];
    }
    ++at;
  }
}

void AppendJsonString(std::string& out, std::string_view text) {
  const std::size_t at = out.size();
  out.resize(at + MaxJsonCharsBytes(text.size()) + 2);
  char* p = out.data() + at;
  *p++ = '"';
  p = PutJsonChars(p, text);
  *p++ = '"';
  out.resize(static_cast<std::size_t>(p - out.data()));
}

}  // namespace vesk
