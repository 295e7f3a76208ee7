#pragma once
// Reading a side's histories from a folder for its timeline: each kind asked for is loaded and
// decoded through its view (with the date filter, when one is on), the same way `vesklog KIND`
// and the viewer read it. A file that is not there is no failure (a side may have no offline
// deliveries, a dispenser no side B): its kind has no events. One that is there but cannot be
// read is a failure the caller reports.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "date_filter.h"
#include "event_kinds.h"
#include "load_log_file.h"
#include "side_timeline.h"

namespace vesk::timeline {

struct HistoryFile {
  EventKind kind = EventKind::Offline;
  std::filesystem::path path;
  bool present = false;                 // there is a file (or something else) of that name
  std::optional<LoadFailure> failure;   // present but not loaded
  std::string reason;                   // why it was not loaded
  std::string notice;                   // what the loading and the decoding had to say, or empty
  // The bytes the rows were decoded from, for a reader that shows a record's bytes beside its
  // cells (the viewer's record window): read again later, a file that changed meanwhile would
  // show other bytes than the rows were made of.
  LoadBuffer bytes;
};

struct LoadedSide {
  SideTimeline timeline;
  std::vector<HistoryFile> files;  // one per kind asked for, in kind order

  bool anyPresent() const;
  // The first file that is there but could not be loaded, or nullptr.
  const HistoryFile* firstFailure() const;
};

LoadedSide LoadSide(const std::filesystem::path& dir, std::string_view side, KindSet kinds, const DateFilter* filter);

}  // namespace vesk::timeline
