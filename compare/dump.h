#pragma once
// One dump of a dispenser as a comparison reads it: the files of each side that a visit's
// questions need, loaded and decoded through the one decode path. A file the folder does not have
// is absent; one it has but that cannot be loaded is absent too, and its failure is kept to report.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bytes.h"
#include "load_log_file.h"
#include "row_table.h"
#include "sides.h"
#include "view_kinds.h"

namespace vesk::compare {

// The files a comparison reads, in the order of the views (debug records are not compared).
inline constexpr std::array<ViewKind, 6> kComparedKinds{ViewKind::Offline, ViewKind::Transactions,
                                                        ViewKind::Faults,  ViewKind::Config,
                                                        ViewKind::Totalizer, ViewKind::CalculatorInfo};

// What the comparison keeps of one record of a history, read from its decoded row: the values it
// matches and reconciles by, and the row's flags. A history's decoded rows are not kept whole (a
// max-size dump's would be tens of megabytes held at once); a record whose fields must be named is
// decoded again alone (DecodeRecord).
struct HistoryRecord {
  std::uint64_t moment;  // the date-time (END_DATETIME, DATE_TIME) as YYYYMMDDhhmmss; 0 when none
  std::int64_t number;   // the general sequence number; -1 when flagged or none
  std::int64_t volume;   // a delivery's TR_VOLUME in hundredths; -1 when flagged (and for a fault)
  std::int64_t amount;   // a delivery's TR_AMOUNT in hundredths; -1 when flagged (and for a fault)
  std::uint64_t flagged;  // the flagged columns (every one of an erased record)
  std::uint32_t offset;   // the record's byte offset in its file
  std::uint8_t kinds;     // RowFlagKind bits
};

struct DumpFile {
  LoadBuffer owned;  // the loaded bytes, when the dump was read from a folder
  ByteSpan bytes;    // the file's bytes (in `owned`, or the caller's)
  RowTable rows;     // a one-record file's rows (DecodeView's); empty for a history
  std::vector<HistoryRecord> records;  // a history's records in file order; empty for a one-record file

  // The rows a view shows of the file: a history's record count, a one-record file's fields.
  std::size_t rowCount() const { return records.empty() ? rows.rowCount() : records.size(); }
};

// One record of a history decoded alone, as its row in DecodeView's rows of the whole file.
RowTable DecodeRecord(ViewKind kind, const DumpFile& file, std::size_t record);

struct DumpLoadFailure {
  std::filesystem::path path;
  LoadFailure failure;
  std::string reason;
};

class Dump {
 public:
  Dump() = default;
  explicit Dump(std::filesystem::path folder) : folder_(std::move(folder)) {}

  const std::filesystem::path& folder() const { return folder_; }
  // The file of a side, or nullptr when it is not there (or could not be loaded).
  const DumpFile* file(std::string_view side, ViewKind kind) const {
    const auto& slot = files_[SideIndex(side)][static_cast<std::size_t>(kind)];
    return slot ? &*slot : nullptr;
  }
  // Decodes bytes the caller keeps alive as the side's file of that kind.
  void SetFile(std::string_view side, ViewKind kind, ByteSpan bytes);
  // The same with bytes the dump keeps.
  void SetFile(std::string_view side, ViewKind kind, LoadBuffer bytes);

  std::vector<DumpLoadFailure> failures;

 private:
  static std::size_t SideIndex(std::string_view side) { return side == kSides[0] ? 0 : 1; }
  std::filesystem::path folder_;
  std::array<std::array<std::optional<DumpFile>, static_cast<std::size_t>(ViewKind::Count)>, 2> files_;
};

// Reads a folder's compared files of both sides, as the viewer opens a folder.
Dump LoadDump(const std::filesystem::path& folder);

// END_DATETIME of the dump's latest delivery (either side, online or offline) as the number
// YYYYMMDDhhmmss; 0 when it holds none with a readable date-time.
std::uint64_t LatestDelivery(const Dump& dump);

// Whether a kind of file is a history (a row per record).
inline bool IsHistory(ViewKind kind) { return Describe(kind).rowPerRecord(); }


}  // namespace vesk::compare
