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

struct DumpFile {
  LoadBuffer owned;  // the loaded bytes, when the dump was read from a folder
  ByteSpan bytes;    // the file's bytes (in `owned`, or the caller's)
  RowTable rows;     // DecodeView's rows, without a date filter
};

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

// "YYYY-MM-DD hh:mm:ss" as the number YYYYMMDDhhmmss; nothing for any other text.
std::optional<std::uint64_t> MomentKey(std::string_view text);

}  // namespace vesk::compare
