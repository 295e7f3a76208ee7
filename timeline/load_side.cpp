/*
 * Loads one side's history files kind by kind, gives the decoded rows to a SideTimeline, and keeps
 * a HistoryFile per kind asked for with what the caller may report. A kind that fails to load
 * leaves its rows unset and the loop goes on, so callers have to ask firstFailure() to learn of
 * it.
 */
#include "load_side.h"

#include <system_error>
#include <utility>

namespace vesk::timeline {

bool LoadedSide::anyPresent() const {
  for (const HistoryFile& file : files) {
    if (file.present) return true;
  }
  return false;
}

const HistoryFile* LoadedSide::firstFailure() const {
  for (const HistoryFile& file : files) {
    if (file.failure) return &file;
  }
  return nullptr;
}

LoadedSide LoadSide(const std::filesystem::path& dir, std::string_view side, KindSet kinds, const DateFilter* filter) {
  SideHistories histories;
  histories.side = std::string(side);
  std::vector<HistoryFile> files;
  for (const EventKind kind : kEventKinds) {
    if (!Contains(kinds, kind)) continue;
    const ViewDescriptor& view = DescriptorOf(kind);
    HistoryFile file;
    file.kind = kind;
    file.path = LogFilePath(dir, view.prefix, side);
    // With an error_code the status call reports instead of throwing. A status that fails for
    // another reason than absence is not not_found, so the file counts as present and the load
    // tells what is wrong.
    std::error_code error;
    // A link that leads nowhere is there, and its failure is worth telling.
    file.present = std::filesystem::symlink_status(file.path, error).type() != std::filesystem::file_type::not_found;
    if (file.present) {
      LoadResult loaded = LoadLogFileAt(file.path);
      if (!loaded.ok()) {
        file.failure = loaded.failure;
        file.reason = std::move(loaded.reason);
      } else {
        // Decoding reads loaded.data(), so it has to come before the bytes are moved out of loaded
        // below.
        DecodeResult decoded = DecodeView(view, loaded.data(), filter);
        file.notice = loaded.notice;
        if (!decoded.notice.empty()) file.notice += (file.notice.empty() ? "" : " ") + decoded.notice;
        histories.rows[IndexOf(kind)] = std::move(decoded.rows);
        file.bytes = std::move(loaded.bytes);
      }
    }
    files.push_back(std::move(file));
  }
  return {SideTimeline(std::move(histories)), std::move(files)};
}

}  // namespace vesk::timeline
