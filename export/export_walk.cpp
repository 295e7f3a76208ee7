#include "export_walk.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "path_text.h"

namespace vesk::fleet {
namespace {

// A folder's identity however it was reached (its own name, a link, a link to a link): its real
// path. Empty when it cannot be worked out; such a folder is listed, and says why it cannot be.
std::filesystem::path RealFolder(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path real = std::filesystem::canonical(path, error);
  return error ? std::filesystem::path() : real;
}

// Lists one folder: records its log files in `folder`, pushes its subfolders onto `pending` and
// its links to folders onto `links`.
void ListFolder(LogFolder& folder, std::vector<LogFolder>& pending, std::vector<LogFolder>& links) {
  const LogFolderListing listing = ListLogFolder(folder.path, [&](const std::filesystem::directory_entry& entry) {
    std::error_code typeError;
    const auto own = entry.symlink_status(typeError);
    if (typeError) return;
    const bool isLink = std::filesystem::is_symlink(own);
    if (!std::filesystem::is_directory(isLink ? entry.status(typeError) : own) || typeError) return;
    const std::string name = PathText(entry.path().filename());
    const std::string shown = Utf8OrEscaped(name);
    LogFolder child;
    child.source = folder.source == "." ? shown : folder.source + "/" + shown;
    child.sourceEscaped = folder.sourceEscaped || shown != name;
    child.path = entry.path();
    (isLink ? links : pending).push_back(std::move(child));
  });
  folder.present = listing.present;
  folder.listError = listing.error;
}

}  // namespace

std::vector<LogFolder> FindLogFolders(const std::filesystem::path& root) {
  std::vector<LogFolder> found;
  // Every folder is entered once, by its real path: a link loop ends at a folder entered already,
  // and a station reached by two ways is exported once.
  std::set<std::filesystem::path> entered;
  // An explicit stack rather than recursion: a deep tree cannot exhaust the call stack.
  std::vector<LogFolder> pending;
  // Links are followed only once the folders under them without one are all entered, the link of
  // smallest source first: a folder reached both ways keeps its own name, and the name it keeps
  // never depends on the order the system lists a folder in.
  std::vector<LogFolder> links;
  pending.push_back(LogFolder{".", root, 0, {}, false});
  for (;;) {
    if (pending.empty()) {
      if (links.empty()) break;
      const auto first = std::min_element(links.begin(), links.end(),
                                          [](const LogFolder& a, const LogFolder& b) { return a.source < b.source; });
      pending.push_back(std::move(*first));
      links.erase(first);
    }
    LogFolder folder = std::move(pending.back());
    pending.pop_back();
    if (const auto real = RealFolder(folder.path); !real.empty() && !entered.insert(real).second) continue;
    ListFolder(folder, pending, links);
    if (folder.present != 0 || !folder.listError.empty()) found.push_back(std::move(folder));
  }
  std::sort(found.begin(), found.end(), [](const LogFolder& a, const LogFolder& b) { return a.source < b.source; });
  return found;
}

}  // namespace vesk::fleet
