// Windows conversion through the code-page API, held to the same results as the iconv build so a
// dump reads the same on every system:
// - MultiByteToWideChar would quietly substitute a default character for a bad byte, so each
//   character is converted on its own with MB_ERR_INVALID_CHARS, which lets a refused byte become
//   U+FFFD and decoding resume right after it.
// - Windows maps the user-defined areas of code page 936 (AAA1-AFFE, F8A1-FEFE, A140-A7A0) and a
//   few more byte pairs to the private use area, which iconv refuses. Those pairs count as
//   undecodable here as well.
// - WideCharToMultiByte would write a look-alike ("best fit") for a character GBK lacks (¢ as ￠,
//   ä as a); WC_NO_BEST_FIT_CHARS makes it '?', as iconv does. Characters past U+FFFF, which are
//   two UTF-16 units and would give two '?', are one '?' like any other character GBK lacks.
#include <windows.h>

#include "codepage.h"
#include "utf8.h"

namespace vesk {
namespace {

constexpr UINT kCodePage = 936;
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool IsPrivateUse(long codePoint) { return codePoint >= 0xE000 && codePoint <= 0xF8FF; }

void AppendWideAsUtf8(std::string& out, const wchar_t* wide, int count) {
  char buffer[16];
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide, count, buffer, sizeof buffer, nullptr, nullptr);
  if (n > 0) out.append(buffer, static_cast<std::size_t>(n));
}

// The code page 936 bytes of one BMP character, appended to out; false when GBK has no exact
// form for it.
bool AppendCp936(std::string& out, wchar_t character) {
  char buffer[4];
  BOOL usedDefault = FALSE;
  const int n = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, &character, 1, buffer, sizeof buffer,
                                    nullptr, &usedDefault);
  if (n <= 0 || usedDefault) return false;
  out.append(buffer, static_cast<std::size_t>(n));
  return true;
}

}  // namespace

struct Cp936Decoder::Impl {};

Cp936Decoder::Cp936Decoder() = default;
Cp936Decoder::~Cp936Decoder() = default;

void Cp936Decoder::AppendUtf8(std::string& out, std::string_view raw) {
  std::size_t i = 0;
  while (i < raw.size()) {
    const auto b = static_cast<unsigned char>(raw[i]);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    const int length = (IsDBCSLeadByteEx(kCodePage, b) && i + 1 < raw.size()) ? 2 : 1;
    wchar_t wide[2];
    const int n = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, raw.data() + i, length, wide, 2);
    if (n > 0 && !(n == 1 && IsPrivateUse(wide[0]))) {
      AppendWideAsUtf8(out, wide, n);
      i += static_cast<std::size_t>(length);
    } else {
      out.append(kReplacement);
      ++i;
    }
  }
}

std::string Utf8ToCp936(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    std::size_t length = 0;
    const long codePoint = DecodeUtf8Scalar(utf8.substr(i), length);
    if (codePoint >= 0 && codePoint < 0x80) {
      out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0 || codePoint > 0xFFFF || IsPrivateUse(codePoint) ||
               !AppendCp936(out, static_cast<wchar_t>(codePoint))) {
      out.push_back('?');
    }
    i += length;
  }
  return out;
}

}  // namespace vesk
