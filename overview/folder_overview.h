#pragma once
// What a folder of dumps holds, at a glance: per side, every kind of file with its size, record
// count, first and last date, flagged records and the checks' findings; the board's identity as
// both the configuration and the identification file give it; the totalizers; the files missing.
// Plain data read through the one decode path, so the overview view, the report and the command
// line show the same numbers the lists and the checks do.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "finding.h"
#include "row_table.h"
#include "view_kinds.h"

namespace vesk::overview {

enum class FileState : std::uint8_t {
  Missing,    // the folder has no entry of the file's name
  Loaded,     // read and decoded
  NotLoaded,  // there, but too large, unreadable or no regular file (`failure` says which)
};

struct FileSummary {
  ViewKind kind = ViewKind::Offline;
  std::string_view side;  // "A" or "B"
  std::filesystem::path path;
  FileState state = FileState::Missing;
  std::uint64_t bytes = 0;
  // A history's records, a cut last one counted; 1 for a one-record file that holds any byte.
  std::size_t records = 0;
  // Records with a flag (for a one-record file, its flagged fields).
  std::size_t flagged = 0;
  // The earliest and latest valid date-time of a history's records, as their cells show them
  // ("2026-03-01 08:15:00"); empty for a one-record file, or when no record has one.
  std::string first;
  std::string last;
  std::size_t findings = 0;  // the checks' findings on the file, its `file` finding included
  std::string failure;       // NotLoaded: the loading message and the reason ("文件太大！ …")
  std::string notice;        // Loaded, but the user should know (a file that shrank as it was read)
};

// One identity field as the configuration file and the identification file give it.
struct IdentityField {
  std::string_view field;             // "CFG_SW_CHECKSUM"
  std::optional<std::string> config;  // config_X.bin's value; none when the file or the value is not there
  std::optional<std::string> info;    // calcu_info_X.bin's
  bool mismatch() const { return config && info && *config != *info; }
};

// A one-record file's field: its name and the value its view shows, none when flagged.
struct FieldReading {
  std::string_view field;
  std::optional<std::string> value;
};

struct SideOverview {
  std::string_view side;
  std::array<FileSummary, static_cast<std::size_t>(ViewKind::Count)> files;  // in the order of the views
  // The identification file's fields, in its layout's order.
  std::vector<IdentityField> identity;
  // The totalizer file's fields; empty when it was not loaded.
  std::vector<FieldReading> totals;
  // The configuration file's rows as its view shows them; empty when it was not loaded.
  RowTable config;
  // The side's findings, in the checks' order.
  std::vector<checks::Finding> findings;

  const FileSummary& file(ViewKind kind) const { return files[static_cast<std::size_t>(kind)]; }
  // Whether the folder holds any file of the side.
  bool anyFile() const;
  bool identityMismatch() const;
};

struct FolderOverview {
  std::filesystem::path folder;
  std::string listingError;  // why the folder could not be listed in full; empty when it could
  std::array<SideOverview, 2> sides;  // A, B

  // The earliest and latest record date-time of any history of any side; empty when none.
  std::string first() const;
  std::string last() const;
  std::size_t findingCount() const { return sides[0].findings.size() + sides[1].findings.size(); }
};

// Reads every log file of the folder once: each is decoded a batch at a time and fed to both the
// summary and the checks.
FolderOverview BuildOverview(const std::filesystem::path& dir);

}  // namespace vesk::overview
