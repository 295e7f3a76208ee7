#include "station_checks.h"

#include <algorithm>
#include <optional>
#include <string>

#include "load_log_file.h"
#include "log_folder.h"
#include "side_checks.h"
#include "sides.h"

namespace vesk::checks {
namespace {

std::size_t KindRank(ViewKind kind) { return static_cast<std::size_t>(kind); }

// Loads one file of the side; nothing when it is missing, or when it is there but cannot be
// loaded, which is the check's `file` finding. Whether it is there is the folder's listing's
// word, as for the export (a dangling link is there, and cannot be loaded).
std::optional<LoadResult> LoadChecked(const std::filesystem::path& dir, const LogFolderListing& listing,
                                      std::string_view side, ViewKind kind, SideCheck& check) {
  if (!listing.has(LogFileSlot(kind, side))) return std::nullopt;
  LoadResult loaded = LoadLogFileAt(LogFilePath(dir, Describe(kind).prefix, side));
  if (!loaded.ok()) {
    check.FileNotLoaded(kind, LoadFailureText(loaded));
    return std::nullopt;
  }
  return loaded;
}

// Rows decoded and handed to the checks a batch at a time: small enough to stay in cache.
constexpr std::size_t kRowsPerBatch = 512;

}  // namespace

std::string LoadFailureText(const LoadResult& loaded) {
  return std::string(LoadFailureMessage(loaded.failure.value_or(LoadFailure::CannotOpen))) + " " + loaded.reason;
}

bool ListsBefore(const Finding& a, const Finding& b) {
  const auto sideRank = [](std::string_view side) { return side == kSides[0] ? 0 : 1; };
  if (a.side != b.side) return sideRank(a.side) < sideRank(b.side);
  if (a.kind != b.kind) return KindRank(a.kind) < KindRank(b.kind);
  if (a.record != b.record) return a.record < b.record;  // no record (a file's) comes first
  return a.check < b.check;
}

void SortFindings(std::vector<Finding>& findings) { std::stable_sort(findings.begin(), findings.end(), ListsBefore); }

std::vector<Finding> CheckSide(const std::filesystem::path& dir, std::string_view side) {
  std::vector<Finding> findings;
  SideCheck check(side);
  LogFolderListing listing = ListLogFolder(dir);
  // A folder that cannot be listed must not pass for one without files: each is then tried, and
  // says why it cannot be loaded.
  if (!listing.error.empty()) listing.present = 0xFFFF;
  for (const ViewKind kind : {ViewKind::Offline, ViewKind::Transactions}) {
    const auto loaded = LoadChecked(dir, listing, side, kind, check);
    if (!loaded) continue;
    const ViewDescriptor& view = Describe(kind);
    check.DeliveryFileLoaded(kind, (loaded->bytes.size() + view.recordSize() - 1) / view.recordSize());
    std::size_t firstRecord = 0;
    DecodeViewInBatches(view, loaded->data(), nullptr, kRowsPerBatch, [&](const RowTable& batch) {
      check.AddDeliveries(kind, batch, firstRecord);
      firstRecord += batch.rowCount();
    });
  }
  if (const auto totals = LoadChecked(dir, listing, side, ViewKind::Totalizer, check)) {
    check.SetTotals(DecodeView(Describe(ViewKind::Totalizer), totals->data(), nullptr).rows);
  }
  check.Finish(findings);
  SortFindings(findings);
  return findings;
}

std::vector<Finding> CheckFolder(const std::filesystem::path& dir) {
  std::vector<Finding> findings = CheckSide(dir, kSides[0]);
  std::vector<Finding> sideB = CheckSide(dir, kSides[1]);
  findings.insert(findings.end(), std::make_move_iterator(sideB.begin()), std::make_move_iterator(sideB.end()));
  return findings;
}

}  // namespace vesk::checks
