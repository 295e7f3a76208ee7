#include "station_plan.h"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>
#include <map>
#include <system_error>
#include <tuple>

#include "file_digest.h"
#include "load_log_file.h"
#include "path_text.h"
#include "sides.h"
#include "view_kinds.h"

namespace vesk::fleet {
namespace {

// A log file's name in its folder, as the manifest writes it.
std::string SlotFileName(std::size_t slot) {
  const ViewDescriptor& view = AllViews()[slot / kSides.size()];
  return PathText(LogFilePath({}, view.prefix, kSides[slot % kSides.size()]).filename());
}

// The folder's manifest rows before anything is hashed: a row per log file with its size and time
// (both empty for an entry that is no regular file), or one without a file when the folder could
// not be listed in full.
std::vector<ManifestRow> StatFolder(const LogFolder& folder, std::string_view batch) {
  std::vector<ManifestRow> rows;
  if (!folder.listError.empty()) {
    rows.push_back(ManifestRow{folder.source, {}, {}, {}, {}, std::string(batch), StationState::New});
    return rows;
  }
  for (std::size_t slot = 0; slot < std::tuple_size_v<FolderDigests>; ++slot) {
    if (!folder.has(slot)) continue;
    ManifestRow row{folder.source, SlotFileName(slot), {}, {}, {}, std::string(batch), StationState::New};
    const std::filesystem::path path = folder.path / std::filesystem::u8path(row.file);
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
      const auto size = std::filesystem::file_size(path, error);
      const auto time = error ? std::filesystem::file_time_type() : std::filesystem::last_write_time(path, error);
      if (!error) {
        row.size = std::to_string(size);
        row.modified = ManifestTime(time);
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Whether the folder's files are those `before` lists with the same bytes: by size and time, or,
// where those differ, by hashing the file now. Fills each row's digest from `before` or the hash.
bool SameFiles(const LogFolder& folder, std::vector<ManifestRow>& rows, const std::vector<const ManifestRow*>& before,
               std::size_t& hashed) {
  if (!folder.listError.empty() || rows.size() != before.size()) return false;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ManifestRow& row = rows[i];
    const ManifestRow& old = *before[i];
    if (row.file != old.file || old.file.empty()) return false;
    if (row.size == old.size && row.modified == old.modified) {
      row.sha256 = old.sha256;
      continue;
    }
    if (row.size.empty() || old.sha256.empty()) return false;
    std::string error;
    ++hashed;
    const std::string digest = Sha256OfFile(folder.path / std::filesystem::u8path(row.file), error);
    if (digest != old.sha256) return false;
    row.sha256 = digest;
  }
  return true;
}

}  // namespace

std::string ManifestTime(std::filesystem::file_time_type time) {
  using namespace std::chrono;
  const auto system = time_point_cast<nanoseconds>(file_clock::to_sys(time));
  const auto day = floor<days>(system);
  const year_month_day date(day);
  const hh_mm_ss clock(system - day);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:09}Z", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), clock.hours().count(),
                     clock.minutes().count(), clock.seconds().count(), clock.subseconds().count());
}

std::vector<LogFolder> StationPlan::ToExport(const std::vector<LogFolder>& folders) const {
  std::vector<LogFolder> chosen;
  for (std::size_t f = 0; f < folders.size(); ++f) {
    if (states[f] != StationState::Unchanged) chosen.push_back(folders[f]);
  }
  return chosen;
}

StationPlan PlanStations(const std::vector<LogFolder>& folders, const std::vector<ManifestRow>* previous,
                         std::string_view batch) {
  // The previous manifest's stations (removed ones are no longer part of the fleet), each with its
  // rows in the order written, which is slot order as StatFolder makes them.
  std::map<std::string_view, std::vector<const ManifestRow*>> before;
  if (previous != nullptr) {
    for (const ManifestRow& row : *previous) {
      if (row.state != StationState::Removed) before[row.source].push_back(&row);
    }
  }
  StationPlan plan;
  plan.rows.reserve(folders.size());
  for (const LogFolder& folder : folders) {
    std::vector<ManifestRow> rows = StatFolder(folder, batch);
    StationState state = StationState::New;
    if (const auto old = before.find(folder.source); old != before.end()) {
      state = SameFiles(folder, rows, old->second, plan.filesHashed) ? StationState::Unchanged : StationState::Changed;
      if (state == StationState::Unchanged) {
        for (ManifestRow& row : rows) row.batch = old->second.front()->batch;
      } else {
        for (ManifestRow& row : rows) row.sha256.clear();
      }
      before.erase(old);
    }
    for (ManifestRow& row : rows) row.state = state;
    plan.rows.push_back(std::move(rows));
    plan.states.push_back(state);
  }
  for (const auto& [source, rows] : before) {
    plan.removed.push_back(ManifestRow{std::string(source), {}, {}, {}, {}, std::string(batch), StationState::Removed});
  }
  return plan;
}

std::vector<ManifestRow> FinishedManifest(const StationPlan& plan, const std::vector<FolderDigests>& digests) {
  std::vector<ManifestRow> manifest;
  std::size_t exported = 0;
  for (std::size_t f = 0; f < plan.rows.size(); ++f) {
    const bool decoded = plan.states[f] != StationState::Unchanged;
    for (ManifestRow row : plan.rows[f]) {
      if (decoded && !row.file.empty() && exported < digests.size()) {
        if (const auto slot = LogFileSlotOf(row.file)) row.sha256 = digests[exported][*slot];
      }
      manifest.push_back(std::move(row));
    }
    if (decoded) ++exported;
  }
  manifest.insert(manifest.end(), plan.removed.begin(), plan.removed.end());
  std::stable_sort(manifest.begin(), manifest.end(),
                   [](const ManifestRow& a, const ManifestRow& b) { return a.source < b.source; });
  return manifest;
}

}  // namespace vesk::fleet
