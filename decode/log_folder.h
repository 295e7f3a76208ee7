#pragma once
// Which of the fourteen log files (seven kinds, sides A and B) a folder holds, read the one way
// both the export's fleet walk and the checks read a folder: an entry of the file's name counts as
// there whatever its type, so a directory, a FIFO or a dangling link named like a log file is
// reported when it cannot be loaded, by both alike, rather than passed over as a missing file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "sides.h"
#include "view_kinds.h"

namespace vesk {

// A log file's place among the fourteen: the view's index in AllViews() times two plus the side.
constexpr std::size_t LogFileSlot(std::size_t viewIndex, std::size_t sideIndex) {
  return viewIndex * kSides.size() + sideIndex;
}
// How many slots there are: a file per kind and side.
inline constexpr std::size_t kLogFileSlotCount = static_cast<std::size_t>(ViewKind::Count) * kSides.size();
// The slot of a kind's file of a side ("A" or "B"); a view's index is its kind's.
constexpr std::size_t LogFileSlot(ViewKind kind, std::string_view side) {
  return LogFileSlot(static_cast<std::size_t>(kind), side == kSides[0] ? 0 : 1);
}

// The slot a file name stands for ("trans_record_B.bin"), or nullopt for any other name.
std::optional<std::size_t> LogFileSlotOf(std::string_view fileName);

struct LogFolderListing {
  // Bit LogFileSlot(...) is set when the folder has an entry of that name, whatever its type.
  std::uint16_t present = 0;
  // Why the folder could not be listed in full ("PATH: why"); empty when it could.
  std::string error;

  bool has(std::size_t slot) const { return (present >> slot) & 1u; }
};

// Lists dir once and says which log files it holds; `eachEntry`, when given, sees every entry of
// the folder (the fleet walk finds its subfolders there).
LogFolderListing ListLogFolder(const std::filesystem::path& dir,
                               const std::function<void(const std::filesystem::directory_entry&)>& eachEntry = {});

}  // namespace vesk
