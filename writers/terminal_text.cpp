#include "terminal_text.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "utf8.h"

namespace vesk {
namespace {

struct Range {
  char32_t first, last;
};

// East Asian Width W and F, coarsened to blocks (Unicode 15 EastAsianWidth.txt).
constexpr std::array<Range, 19> kWide{{
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x2E80, 0x303E},  {0x3041, 0x33FF},
    {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xA960, 0xA97F},  {0xAC00, 0xD7A3},
    {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},  {0xFFE0, 0xFFE6},
    {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
}};

// Combining marks and zero-width characters that take no column of their own.
constexpr std::array<Range, 9> kZeroWidth{{
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
    {0x200B, 0x200F}, {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
}};

template <std::size_t N>
bool InRanges(const std::array<Range, N>& ranges, char32_t c) {
  const auto it = std::upper_bound(ranges.begin(), ranges.end(), c,
                                   [](char32_t value, const Range& r) { return value < r.first; });
  return it != ranges.begin() && c <= std::prev(it)->last;
}

// Columns a code point takes on a terminal: 2 for East Asian wide and fullwidth characters, 0 for
// combining marks and zero-width characters, 1 otherwise.
int CodePointWidth(char32_t codePoint) {
  if (codePoint < 0x300) return 1;
  if (InRanges(kZeroWidth, codePoint)) return 0;
  return InRanges(kWide, codePoint) ? 2 : 1;
}

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";  // U+FFFD

// Walks text and calls emit(bytes, width) for each piece of safe output.
template <typename Emit>
std::size_t WalkSafe(std::string_view text, Emit emit) {
  std::size_t width = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x20 && byte < 0x7F) {
      // Plain ASCII runs pass in one piece.
      std::size_t end = at + 1;
      while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x20 &&
             static_cast<unsigned char>(text[end]) < 0x7F) {
        ++end;
      }
      emit(text.substr(at, end - at));
      width += end - at;
      at = end;
      continue;
    }
    if (byte < 0x20 || byte == 0x7F) {
      // Control pictures: U+2400 + the control's code, U+2421 for DEL.
      const char32_t picture = byte == 0x7F ? 0x2421 : 0x2400 + byte;
      const char encoded[3] = {'\xE2', static_cast<char>(0x80 | ((picture >> 6) & 0x3F)),
                               static_cast<char>(0x80 | (picture & 0x3F))};
      emit(std::string_view(encoded, 3));
      width += 1;
      ++at;
      continue;
    }
    std::size_t length = 0;
    const long codePoint = DecodeUtf8Scalar(text.substr(at), length);
    if (codePoint < 0 || codePoint <= 0x9F) {
      // Not UTF-8 (one sign per byte), or a C1 control.
      emit(kReplacementUtf8);
      width += 1;
      at += codePoint < 0 ? 1 : length;
      continue;
    }
    emit(text.substr(at, length));
    width += static_cast<std::size_t>(CodePointWidth(static_cast<char32_t>(codePoint)));
    at += length;
  }
  return width;
}

}  // namespace

std::size_t AppendTerminalSafe(std::string& out, std::string_view text) {
  return WalkSafe(text, [&out](std::string_view piece) { out.append(piece); });
}

std::size_t TerminalWidth(std::string_view text) {
  return WalkSafe(text, [](std::string_view) {});
}

}  // namespace vesk
