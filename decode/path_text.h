#pragma once
// A path as UTF-8 text, for messages and the export's source column: the same bytes on Windows,
// where a path is wide characters, as on POSIX.
#include <filesystem>
#include <string>

namespace vesk {

inline std::string PathText(const std::filesystem::path& path) {
  const auto utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

}  // namespace vesk
