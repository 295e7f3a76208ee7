/*
 * Builds a folder's overview from one listing of the folder, then loads and decodes each side's
 * files in view order. ReadSide decodes one-record files whole, and streams histories in batches
 * through a HistorySummary and the side's SideCheck, so one decode serves both. Identity fields
 * get their configuration values, and findings are sorted and counted, only after the last file.
 * Each side writes to its own SideOverview alone. The folder-wide first and last dates are
 * computed from the file summaries on request.
 */
#include "folder_overview.h"

#include <algorithm>
#include <future>
#include <thread>

#include "calculator_info_layout.h"
#include "field_value.h"
#include "load_log_file.h"
#include "log_folder.h"
#include "row_flags.h"
#include "side_checks.h"
#include "sides.h"
#include "station_checks.h"
#include "value_type.h"

namespace vesk::overview {
namespace {

// Rows decoded at a time: the summary and the checks see each batch while it is in cache, and a
// max-size history never sits in memory whole.
constexpr std::size_t kRowsPerBatch = 512;

bool IsChecked(ViewKind kind) {
  return std::find(checks::kCheckedKinds.begin(), checks::kCheckedKinds.end(), kind) != checks::kCheckedKinds.end();
}

bool IsDelivery(ViewKind kind) { return kind == ViewKind::Offline || kind == ViewKind::Transactions; }

// Keeps both the loading and the decoding notice: "a" and "b" become "a; b", and an empty one adds
// no separator.
void JoinNotice(std::string& into, std::string_view more) {
  if (more.empty()) return;
  if (!into.empty()) into += "; ";
  into += more;
}

// Counts a batch's flagged rows and widens the file's date span by its valid date-times.
class HistorySummary {
 public:
  HistorySummary(const ViewDescriptor& view, FileSummary& file) : file_(file) {
    const RecordLayout* layout = view.history();
    // dateKey points into the layout's own fields, so the pointer difference is the column index.
    // Without a date key dateColumn_ stays empty, and Add only counts flagged rows.
    if (layout->dateKey != nullptr) dateColumn_ = static_cast<std::size_t>(layout->dateKey - layout->fields.data());
  }

  void Add(const RowTable& batch) {
    file_.flagged += batch.flaggedRows().size();
    if (!dateColumn_) return;
    for (std::size_t row = 0; row < batch.rowCount(); ++row) {
      // Bit n of flaggedColumns stands for column n: with date column 2 and a mask of binary 101,
      // the shift leaves 1 and the row is skipped.
      if ((batch.flagKinds(row) & (kFlagErased | kFlagCut)) != 0 || (batch.flaggedColumns(row) >> *dateColumn_ & 1u) != 0) {
        continue;
      }
      const std::string_view text = batch.cell(row, *dateColumn_);
      const auto key = DateTimeKey(text);
      if (!key) continue;
      // Both bounds are tested for every row, as records need not be in time order; the first
      // valid date sets both. The text is copied because the cell is only a view.
      if (!firstKey_ || *key < *firstKey_) firstKey_ = key, file_.first = std::string(text);
      if (!lastKey_ || *key > *lastKey_) lastKey_ = key, file_.last = std::string(text);
    }
  }

 private:
  FileSummary& file_;
  std::optional<std::size_t> dateColumn_;
  std::optional<std::uint64_t> firstKey_;
  std::optional<std::uint64_t> lastKey_;
};

std::optional<std::string> ValueOf(const RowTable& rows, std::size_t row) {
  const auto value = FieldValue(rows, row);
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

// Row n of the decoded table is taken as field n of the layout. ReadSide must have filled
// side.identity before this runs, or no identification value is stored.
void ReadOneRecordFile(SideOverview& side, ViewKind kind, const RowTable& rows) {
  if (kind == ViewKind::Config) side.config = rows;
  if (kind == ViewKind::Totalizer) {
    const auto fields = Describe(kind).fields();
    for (std::size_t row = 0; row < fields.size(); ++row) side.totals.push_back({fields[row].name, ValueOf(rows, row)});
  }
  if (kind == ViewKind::CalculatorInfo) {
    for (std::size_t row = 0; row < side.identity.size(); ++row) side.identity[row].info = ValueOf(rows, row);
  }
}

void ReadSide(const std::filesystem::path& dir, const LogFolderListing& listing, SideOverview& side) {
  checks::SideCheck check(side.side);
  // Named before any file is read, so the identity fields are listed even when the identification
  // file is missing.
  for (const FieldDef& field : kCalculatorInfoFields) side.identity.push_back({field.name, std::nullopt, std::nullopt});

  for (const ViewDescriptor& view : AllViews()) {
    FileSummary& file = side.files[static_cast<std::size_t>(view.kind)];
    file.kind = view.kind;
    file.side = side.side;
    file.path = LogFilePath(dir, view.prefix, side.side);
    // The file keeps its default Missing state, but already has its kind, side and path.
    if (!listing.has(LogFileSlot(view.kind, side.side))) continue;

    LoadResult loaded = LoadLogFileAt(file.path);
    if (!loaded.ok()) {
      file.state = FileState::NotLoaded;
      file.failure = checks::LoadFailureText(loaded);
      if (IsChecked(view.kind)) check.FileNotLoaded(view.kind, file.failure);
      continue;
    }
    file.state = FileState::Loaded;
    file.bytes = loaded.bytes.size();
    file.notice = loaded.notice;

    if (!view.rowPerRecord()) {
      DecodeResult decoded = DecodeView(view, loaded.data(), nullptr);
      JoinNotice(file.notice, decoded.notice);
      file.records = file.bytes > 0 ? 1 : 0;
      file.flagged = decoded.rows.flaggedRows().size();
      if (view.kind == ViewKind::Totalizer) check.SetTotals(decoded.rows);
      ReadOneRecordFile(side, view.kind, decoded.rows);
      continue;
    }

    HistorySummary summary(view, file);
    if (IsDelivery(view.kind)) {
      // Rounds up so that a cut last record counts: 1025 bytes at 512 a record give (1025 + 511) /
      // 512 = 3.
      check.DeliveryFileLoaded(view.kind, (file.bytes + view.recordSize() - 1) / view.recordSize());
    }
    std::size_t firstRecord = 0;
    const std::string notice = DecodeViewInBatches(view, loaded.data(), nullptr, kRowsPerBatch, [&](const RowTable& batch) {
      summary.Add(batch);
      if (IsDelivery(view.kind)) check.AddDeliveries(view.kind, batch, firstRecord);
      // Advanced only after the checks have seen the batch, so they get the index of its first
      // record: batches of 512, 512 and 176 rows start at 0, 512 and 1024, and the final 1200 is
      // the record count.
      firstRecord += batch.rowCount();
    });
    file.records = firstRecord;
    JoinNotice(file.notice, notice);
  }

  if (!side.config.empty()) {
    for (IdentityField& identity : side.identity) {
      // Looked up by name, since the configuration has its own row order. A field without a row
      // there keeps no value, and so never counts as a mismatch.
      if (const auto row = FieldRow(ViewKind::Config, identity.field)) identity.config = ValueOf(side.config, *row);
    }
  }

  check.Finish(side.findings);
  checks::SortFindings(side.findings);
  // Finish must have added its findings by now, or the per-file counts would fall short.
  for (const checks::Finding& finding : side.findings) ++side.files[static_cast<std::size_t>(finding.kind)].findings;
}

// The earlier (or later) of two date-time texts, either possibly empty.
std::string Bound(const std::string& a, const std::string& b, bool earliest) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  // With a later than b, aFirst is false: asking for the earliest returns b, asking for the latest
  // returns a.
  const bool aFirst = DateTimeKey(a).value_or(0) <= DateTimeKey(b).value_or(0);
  return aFirst == earliest ? a : b;
}

template <bool kEarliest>
std::string Span(const FolderOverview& overview) {
  std::string bound;
  for (const SideOverview& side : overview.sides) {
    for (const FileSummary& file : side.files) bound = Bound(bound, kEarliest ? file.first : file.last, kEarliest);
  }
  return bound;
}

}  // namespace

// A file that is there but could not be loaded counts too.
bool SideOverview::anyFile() const {
  return std::any_of(files.begin(), files.end(), [](const FileSummary& file) { return file.state != FileState::Missing; });
}

bool SideOverview::identityMismatch() const {
  return std::any_of(identity.begin(), identity.end(), [](const IdentityField& field) { return field.mismatch(); });
}

std::string FolderOverview::first() const { return Span<true>(*this); }
std::string FolderOverview::last() const { return Span<false>(*this); }

FolderOverview BuildOverview(const std::filesystem::path& dir) {
  FolderOverview overview;
  overview.folder = dir;
  LogFolderListing listing = ListLogFolder(dir);
  overview.listingError = listing.error;
  // A folder that cannot be listed must not pass for one without files: each is then tried, and
  // says why it cannot be loaded.
  if (!listing.error.empty()) listing.present = 0xFFFF;
  for (std::size_t index = 0; index < kSides.size(); ++index) overview.sides[index].side = kSides[index];
  // The sides share no file and no state: with a second core, side B is read beside side A, which
  // brings the overview of a full station under the time its files take to decode one by one.
  if (std::thread::hardware_concurrency() > 1) {
    // The explicit async policy forces a thread of its own; the default one could defer side B
    // until get(), which also rethrows what ReadSide threw there.
    auto sideB = std::async(std::launch::async, [&] { ReadSide(dir, listing, overview.sides[1]); });
    ReadSide(dir, listing, overview.sides[0]);
    sideB.get();
  } else {
    for (SideOverview& side : overview.sides) ReadSide(dir, listing, side);
  }
  return overview;
}

}  // namespace vesk::overview
