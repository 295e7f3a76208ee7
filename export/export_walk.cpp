#include "export_walk.h"

#include <algorithm>
#include <system_error>

#include "path_text.h"

namespace vesk::fleet {
namespace {

std::string ErrorText(const std::filesystem::path& where, const std::error_code& error) {
  return PathText(where) + ": " + error.message();
}

// Lists one folder: records its log files in `folder` and pushes its subfolders (not links to
// folders) onto `pending`.
void ListFolder(LogFolder& folder, std::vector<LogFolder>& pending) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder.path, error);
  const std::filesystem::directory_iterator end;
  while (!error && entries != end) {
    const auto& entry = *entries;
    const std::string name = PathText(entry.path().filename());
    if (const auto slot = LogFileSlotOf(name)) folder.present |= static_cast<std::uint16_t>(1u << *slot);

    std::error_code typeError;
    const auto status = entry.symlink_status(typeError);
    if (!typeError && std::filesystem::is_directory(status)) {
      LogFolder child;
      child.source = folder.source == "." ? name : folder.source + "/" + name;
      child.path = entry.path();
      pending.push_back(std::move(child));
    }
    entries.increment(error);
  }
  if (error) folder.listError = ErrorText(folder.path, error);
}

}  // namespace

std::optional<std::size_t> LogFileSlotOf(std::string_view fileName) {
  if (!fileName.ends_with(".bin") || fileName.size() < 6) return std::nullopt;
  const auto views = AllViews();
  for (std::size_t v = 0; v < views.size(); ++v) {
    std::string_view prefix = views[v].prefix;
    if (prefix.starts_with("./")) prefix.remove_prefix(2);
    if (fileName.size() != prefix.size() + 5 || !fileName.starts_with(prefix)) continue;
    for (std::size_t s = 0; s < kSides.size(); ++s) {
      if (fileName.substr(prefix.size(), 1) == kSides[s]) return LogFileSlot(v, s);
    }
  }
  return std::nullopt;
}

std::vector<LogFolder> FindLogFolders(const std::filesystem::path& root) {
  std::vector<LogFolder> found;
  // An explicit stack rather than recursion: a deep tree cannot exhaust the call stack.
  std::vector<LogFolder> pending;
  pending.push_back(LogFolder{".", root, 0, {}});
  while (!pending.empty()) {
    LogFolder folder = std::move(pending.back());
    pending.pop_back();
    ListFolder(folder, pending);
    if (folder.present != 0 || !folder.listError.empty()) found.push_back(std::move(folder));
  }
  std::sort(found.begin(), found.end(), [](const LogFolder& a, const LogFolder& b) { return a.source < b.source; });
  return found;
}

}  // namespace vesk::fleet
