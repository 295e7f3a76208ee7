#pragma once
// A path as UTF-8 text, for messages and the export's source column: the same bytes on Windows,
// where a path is wide characters, as on POSIX.
#include <filesystem>
#include <string>
#include <string_view>

namespace vesk {

inline std::string PathText(const std::filesystem::path& path) {
  const auto utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

// Whether text is well-formed UTF-8.
bool IsUtf8(std::string_view text);

// Text that is always well-formed UTF-8, for what the export writes (its source column, its
// problems' reasons): each part between '/' that is not UTF-8 (a folder named in GBK and unpacked
// on Linux) keeps its ASCII and shows every byte above 0x7F as "\xNN" (two upper-case hex digits);
// UTF-8 parts stay as they are.
//  - Not U+FFFD: that loses the bytes, so two folders whose names differ only in their Chinese
//    characters would give the same source, and nobody could tell the name back. "\xNN" keeps
//    them apart, gives the bytes back (iconv -f gbk reads them), and is ASCII, so a GBK export
//    holds it too.
//  - Every byte above 0x7F, not only the ones that break UTF-8: GBK pairs are often well-formed
//    UTF-8 by accident ("站" is D5 BE, U+057E), and a half-escaped name would show them as letters
//    of another script.
// A part that holds "\x" itself reads the same as an escaped one; a name like that is not met.
std::string Utf8OrEscaped(std::string_view text);

// PathText, made well-formed UTF-8 by Utf8OrEscaped.
inline std::string Utf8PathText(const std::filesystem::path& path) { return Utf8OrEscaped(PathText(path)); }

}  // namespace vesk
