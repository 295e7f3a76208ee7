// Windows conversion through the code-page API. MultiByteToWideChar would quietly substitute a
// default character for a bad byte, so each character is converted on its own with
// MB_ERR_INVALID_CHARS, which lets a refused byte become U+FFFD and decoding resume right after it.
#include <windows.h>

#include "codepage.h"

namespace vesk {
namespace {

constexpr UINT kCodePage = 936;
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

void AppendWideAsUtf8(std::string& out, const wchar_t* wide, int count) {
  char buffer[16];
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide, count, buffer, sizeof buffer, nullptr, nullptr);
  if (n > 0) out.append(buffer, static_cast<std::size_t>(n));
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
    if (n > 0) {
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
  if (utf8.empty()) return out;
  const int wideCount = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(wideCount), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), wideCount);
  const int rawCount = WideCharToMultiByte(kCodePage, 0, wide.data(), wideCount, nullptr, 0, "?", nullptr);
  out.resize(static_cast<std::size_t>(rawCount));
  WideCharToMultiByte(kCodePage, 0, wide.data(), wideCount, out.data(), rawCount, "?", nullptr);
  return out;
}

}  // namespace vesk
