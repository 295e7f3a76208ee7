#pragma once
// Which stations an export decodes: with no previous manifest, all of them; with one, only those
// whose files changed since. A station is unchanged when it has the same log files as before and
// each has the size and modification time the manifest gives (no file is read then: reading the
// fleet to hash it costs about what exporting it does). A file whose size or time differ is
// hashed, and when every such file's SHA-256 is the manifest's, the station is still unchanged (a
// copy that kept no times). A folder that could not be listed in full is always decoded again.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "export_walk.h"
#include "fleet_manifest.h"

namespace vesk::fleet {

struct StationPlan {
  // For each folder found, in the walk's order: its manifest rows (a row per log file in slot
  // order, or one without a file for a folder that could not be listed) and its state. Folders
  // to decode (New, Changed) have the new batch and no digest yet; unchanged ones keep their
  // batch and digests.
  std::vector<std::vector<ManifestRow>> rows;
  std::vector<StationState> states;
  // A row per station of the previous manifest that is no longer found, state Removed.
  std::vector<ManifestRow> removed;
  // How many files were hashed to decide (their size or time had changed).
  std::size_t filesHashed = 0;

  // The folders to decode, in order.
  std::vector<LogFolder> ToExport(const std::vector<LogFolder>& folders) const;
};

// The file's modification time in UTC as a manifest writes it: "2026-12-18T09:30:00.123456789Z",
// nanoseconds always written (zeros where the file system keeps less).
std::string ManifestTime(std::filesystem::file_time_type time);

// Plans an export into `batch` (empty outside batches) of `folders`, against `previous` (a
// manifest's rows; null for an export of everything). Only stats the files, and hashes those whose
// size or time changed.
StationPlan PlanStations(const std::vector<LogFolder>& folders, const std::vector<ManifestRow>* previous,
                         std::string_view batch);

// The manifest of the export once its decoded folders' digests are known (`digests`, one per
// folder of ToExport(), in order, from ExportFolders): every row, sorted by source, the removed
// stations' among them.
std::vector<ManifestRow> FinishedManifest(const StationPlan& plan, const std::vector<FolderDigests>& digests);

}  // namespace vesk::fleet
