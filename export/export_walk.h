#pragma once
// Finding the folders of a fleet that hold log files: every folder under a root with at least one
// entry named like one of the fourteen log files (seven kinds, sides A and B).
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log_folder.h"

namespace vesk::fleet {

using vesk::LogFileSlot;
using vesk::LogFileSlotOf;

struct LogFolder {
  // The folder relative to the root with "/" between names, "." for the root itself; a name that
  // is not UTF-8 is written with its bytes above 0x7F as "\xNN" (Utf8OrEscaped).
  std::string source;
  std::filesystem::path path;
  // Bit LogFileSlot(...) is set when the folder has an entry of that name, whatever its type
  // (ListLogFolder, which the checks read a folder with too): a directory or a dangling link named
  // like a log file is reported when it is loaded, not skipped.
  std::uint16_t present = 0;
  // Why the folder could not be listed in full; empty when it could.
  std::string listError;
  // A name in source was not UTF-8 and is written escaped, which the problems file says.
  bool sourceEscaped = false;

  bool has(std::size_t slot) const { return (present >> slot) & 1u; }
};

// The SHA-256 of each of a folder's log files (file_digest.h), by LogFileSlot; empty where the file
// was not read.
using FolderDigests = std::array<std::string, kLogFileSlotCount>;

// Every folder under root (root included) that holds a log file or could not be listed, sorted by
// source byte by byte. Links to folders are followed, each real folder entered once: a link loop
// ends, and a folder reached both by its own name and through a link, or through two links, is
// listed once, under its own name, else under the smallest source that reaches it. root itself may
// be a link.
std::vector<LogFolder> FindLogFolders(const std::filesystem::path& root);

}  // namespace vesk::fleet
