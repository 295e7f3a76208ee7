#pragma once
// manifest.csv: what an export read, one row per log file (its station, name, size, modification
// time in UTC and SHA-256), and, for an export in dated batches, which batch holds each station's
// current rows and which stations are gone. A later export reads it back to decode only the
// stations whose files changed (station_plan.h); programs read it to put the batches together.
// It is always UTF-8 CSV with a header line, whatever the export's format, and it is read back
// strictly: a line that is not what an export writes is refused, never guessed at.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::fleet {

inline constexpr std::string_view kManifestName = "manifest.csv";
// A batch's folder under the fleet folder is "batch=NAME": DuckDB and Spark read the name back as
// a column, `batch`, the way they read any hive-style partition.
inline constexpr std::string_view kBatchFolderPrefix = "batch=";

enum class StationState {
  New,        // exported into this batch, not in the previous manifest (every station of a first export)
  Changed,    // exported into this batch: a file was added, removed or has other bytes
  Unchanged,  // its current rows are in an earlier batch, named in `batch`
  Removed,    // was in the previous manifest and is no longer under the root: its rows are left out
};

std::string_view StationStateName(StationState state);

// One row of the manifest. Texts as written: size in bytes, modified as
// "2026-12-18T09:30:00.123456789Z", sha256 as 64 lowercase hex digits.
struct ManifestRow {
  std::string source;    // as in the export's `source` column
  std::string file;      // the log file's name; empty for a removed station and a folder that could not be listed
  std::string size;      // empty when the entry is no regular file
  std::string modified;  // empty when the entry is no regular file
  std::string sha256;    // empty when the file could not be read
  std::string batch;     // the batch holding the station's current rows; empty outside batches
  StationState state = StationState::New;

  bool operator==(const ManifestRow&) const = default;
};

// The column names, in order: source, file, size, modified, sha256, batch, state.
const std::vector<std::string_view>& ManifestColumns();

// The manifest's text: the header line, then the rows as given, each line ended by "\n".
std::string ManifestText(const std::vector<ManifestRow>& rows);

struct ManifestReading {
  std::vector<ManifestRow> rows;
  std::string error;  // "line N: why"; empty when the whole text was read
  bool ok() const { return error.empty(); }
};

// Reads a manifest's text, refusing anything an export does not write: another header, a line
// with too few or too many cells, a size that is no number, a time, digest, state or batch name
// of another form, a file name that is no log file's, a station named twice with one file or
// with two batches or states.
ManifestReading ParseManifest(std::string_view text);

// Reads `path`: a manifest file, or a folder holding manifest.csv (an export's folder, a batch's,
// or a fleet folder, whose manifest.csv is its newest batch's). The error names the file.
ManifestReading ReadManifest(const std::filesystem::path& path);

// A batch's name: 1 to 64 letters, digits, '-', '_' or '.', not starting with '.', so it is the
// same folder name on every system and needs no escaping in a path or a hive partition.
bool IsBatchName(std::string_view name);

// A batch's name from the clock, in UTC to the second: "2026-12-18T093000Z" (no colons, which
// Windows forbids in a name); names of later batches sort after earlier ones.
std::string BatchNameAt(std::chrono::system_clock::time_point moment);

}  // namespace vesk::fleet
