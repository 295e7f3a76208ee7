#pragma once
// Finding the folders of a fleet that hold log files: every folder under a root with at least one
// entry named like one of the fourteen log files (seven kinds, sides A and B).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sides.h"
#include "view_kinds.h"

namespace vesk::fleet {

// A log file's place among the fourteen: the view's index in AllViews() times two plus the side.
constexpr std::size_t LogFileSlot(std::size_t viewIndex, std::size_t sideIndex) {
  return viewIndex * kSides.size() + sideIndex;
}

// The slot a file name stands for ("trans_record_B.bin"), or nullopt for any other name.
std::optional<std::size_t> LogFileSlotOf(std::string_view fileName);

struct LogFolder {
  // The folder relative to the root with "/" between names, "." for the root itself.
  std::string source;
  std::filesystem::path path;
  // Bit LogFileSlot(...) is set when the folder has an entry of that name, whatever its type: a
  // directory or a broken link named like a log file is reported when it is loaded, not skipped.
  std::uint16_t present = 0;
  // Why the folder could not be listed in full; empty when it could.
  std::string listError;

  bool has(std::size_t slot) const { return (present >> slot) & 1u; }
};

// Every folder under root (root included) that holds a log file or could not be listed, sorted by
// source byte by byte. Symbolic links to directories are not entered, so a link loop cannot trap
// the walk; root itself may be a link.
std::vector<LogFolder> FindLogFolders(const std::filesystem::path& root);

}  // namespace vesk::fleet
