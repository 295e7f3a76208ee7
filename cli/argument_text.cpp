/*
 * Converts one narrow command-line argument to UTF-8, on Windows by way of UTF-16, and elsewhere
 * copies its bytes unchanged.
 */
#include "argument_text.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace vesk::cli {

std::string ArgumentToUtf8(std::string_view argument) {
#ifdef _WIN32
  if (argument.empty()) return {};
  const int length = static_cast<int>(argument.size());
  // A call without a buffer returns the length needed; as the input length is explicit, no
  // terminating null is counted.
  const int wide = MultiByteToWideChar(CP_ACP, 0, argument.data(), length, nullptr, 0);
  // Bytes that cannot be converted are returned as typed.
  if (wide <= 0) return std::string(argument);
  std::wstring utf16(static_cast<std::size_t>(wide), L'\0');
  MultiByteToWideChar(CP_ACP, 0, argument.data(), length, utf16.data(), wide);
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), wide, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), wide, utf8.data(), bytes, nullptr, nullptr);
  return utf8;
#else
  return std::string(argument);
#endif
}

}  // namespace vesk::cli
