#include "export_walk.h"

#include <algorithm>
#include <system_error>

#include "path_text.h"

namespace vesk::fleet {
namespace {

// Lists one folder: records its log files in `folder` and pushes its subfolders (not links to
// folders) onto `pending`.
void ListFolder(LogFolder& folder, std::vector<LogFolder>& pending) {
  const LogFolderListing listing = ListLogFolder(folder.path, [&](const std::filesystem::directory_entry& entry) {
    std::error_code typeError;
    const auto status = entry.symlink_status(typeError);
    if (!typeError && std::filesystem::is_directory(status)) {
      const std::string name = PathText(entry.path().filename());
      LogFolder child;
      child.source = folder.source == "." ? name : folder.source + "/" + name;
      child.path = entry.path();
      pending.push_back(std::move(child));
    }
  });
  folder.present = listing.present;
  folder.listError = listing.error;
}

}  // namespace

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
