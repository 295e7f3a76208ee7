#include "dump.h"

#include <algorithm>

#include "log_folder.h"
#include "transaction_layout.h"
#include "view_decode.h"

namespace vesk::compare {

void Dump::SetFile(std::string_view side, ViewKind kind, ByteSpan bytes) {
  auto& slot = files_[SideIndex(side)][static_cast<std::size_t>(kind)];
  slot.emplace();
  slot->bytes = bytes;
  slot->rows = DecodeView(Describe(kind), bytes, nullptr).rows;
}

void Dump::SetFile(std::string_view side, ViewKind kind, LoadBuffer bytes) {
  auto& slot = files_[SideIndex(side)][static_cast<std::size_t>(kind)];
  slot.emplace();
  slot->owned = std::move(bytes);
  slot->bytes = ByteSpan(slot->owned.data(), slot->owned.size());
  slot->rows = DecodeView(Describe(kind), slot->bytes, nullptr).rows;
}

Dump LoadDump(const std::filesystem::path& folder) {
  Dump dump(folder);
  LogFolderListing listing = ListLogFolder(folder);
  // A folder that cannot be listed must not pass for one without files: each is then tried.
  if (!listing.error.empty()) listing.present = 0xFFFF;
  for (const std::string_view side : kSides) {
    for (const ViewKind kind : kComparedKinds) {
      if (!listing.has(LogFileSlot(kind, side))) continue;
      LoadResult loaded = LoadLogFileAt(LogFilePath(folder, Describe(kind).prefix, side));
      if (!loaded.ok()) {
        dump.failures.push_back({std::move(loaded.path), *loaded.failure, std::move(loaded.reason)});
        continue;
      }
      dump.SetFile(side, kind, std::move(loaded.bytes));
    }
  }
  return dump;
}

std::optional<std::uint64_t> MomentKey(std::string_view text) {
  if (text.size() != 19) return std::nullopt;
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == 4 || i == 7 || i == 10 || i == 13 || i == 16) continue;
    const unsigned digit = static_cast<unsigned char>(text[i]) - static_cast<unsigned>('0');
    if (digit > 9) return std::nullopt;
    key = key * 10 + digit;
  }
  return key;
}

std::uint64_t LatestDelivery(const Dump& dump) {
  constexpr std::size_t kEnd = static_cast<std::size_t>(&FieldNamed(kTransactionFields, "END_DATETIME") -
                                                        kTransactionFields.data());
  std::uint64_t latest = 0;
  for (const std::string_view side : kSides) {
    for (const ViewKind kind : {ViewKind::Offline, ViewKind::Transactions}) {
      const DumpFile* file = dump.file(side, kind);
      if (file == nullptr) continue;
      const RowTable& rows = file->rows;
      for (std::size_t row = 0; row < rows.rowCount(); ++row) {
        if ((rows.flaggedColumns(row) >> kEnd & 1u) != 0) continue;
        if (const auto key = MomentKey(rows.cell(row, kEnd))) latest = std::max(latest, *key);
      }
    }
  }
  return latest;
}

}  // namespace vesk::compare
