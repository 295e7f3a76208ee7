#include "log_folder.h"

#include <algorithm>
#include <system_error>

#include "path_text.h"

namespace vesk {
namespace {

// Windows finds "TRANS_RECORD_A.BIN" when asked for "trans_record_A.bin", and so loading does:
// there a name is matched without regard to case, as the system would open it.
bool SameName(std::string_view a, std::string_view b) {
#ifdef _WIN32
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
#else
  return a == b;
#endif
}

}  // namespace

std::optional<std::size_t> LogFileSlotOf(std::string_view fileName) {
  if (fileName.size() < 6 || !SameName(fileName.substr(fileName.size() - 4), ".bin")) return std::nullopt;
  const auto views = AllViews();
  for (std::size_t v = 0; v < views.size(); ++v) {
    std::string_view prefix = views[v].prefix;
    if (prefix.starts_with("./")) prefix.remove_prefix(2);
    if (fileName.size() != prefix.size() + 5 || !SameName(fileName.substr(0, prefix.size()), prefix)) continue;
    for (std::size_t s = 0; s < kSides.size(); ++s) {
      if (SameName(fileName.substr(prefix.size(), 1), kSides[s])) return LogFileSlot(v, s);
    }
  }
  return std::nullopt;
}

LogFolderListing ListLogFolder(const std::filesystem::path& dir,
                               const std::function<void(const std::filesystem::directory_entry&)>& eachEntry) {
  LogFolderListing listing;
  std::error_code error;
  // An empty path is the working directory, as for the loader, which reads "./trans_record_A.bin".
  std::filesystem::directory_iterator entries(dir.empty() ? std::filesystem::path(".") : dir, error);
  const std::filesystem::directory_iterator end;
  while (!error && entries != end) {
    const auto& entry = *entries;
    if (const auto slot = LogFileSlotOf(PathText(entry.path().filename()))) {
      listing.present |= static_cast<std::uint16_t>(1u << *slot);
    }
    if (eachEntry) eachEntry(entry);
    entries.increment(error);
  }
  if (error) listing.error = Utf8PathText(dir) + ": " + error.message();
  return listing;
}

}  // namespace vesk
