/*
 * Fills a dump with the compared files of both sides and decodes each as it is set. A history is
 * reduced to a HistoryRecord per row, while a one-record file keeps its decoded rows. The records
 * hold byte offsets, through which DecodeRecord goes back to the file's bytes for a single record,
 * so those bytes must live as long as the dump is used. LoadDump drives this from a folder and
 * collects load failures beside the files that did load.
 */
#include "dump.h"

#include <algorithm>

#include "fault_layout.h"
#include "log_folder.h"
#include "transaction_layout.h"
#include "value_type.h"
#include "view_decode.h"

namespace vesk::compare {
namespace {

constexpr std::size_t ColumnIn(std::span<const FieldDef> fields, std::string_view name) {
  // A name that is not found gives fields.size(), which the static_asserts below turn into a build
  // error for the columns that must exist.
  std::size_t column = 0;
  while (column < fields.size() && fields[column].name != name) ++column;
  return column;
}

// Where a history's matched and reconciled values lie in its rows; volume and amount only for the
// deliveries.
struct HistoryColumns {
  std::span<const FieldDef> fields;
  std::size_t number, moment, volume, amount;
};
constexpr HistoryColumns kDeliveryColumns{kTransactionFields, ColumnIn(kTransactionFields, "TR_GEN_SEQUENCE_NUMBER"),
                                          ColumnIn(kTransactionFields, "END_DATETIME"),
                                          ColumnIn(kTransactionFields, "TR_VOLUME"),
                                          ColumnIn(kTransactionFields, "TR_AMOUNT")};
// Faults carry no volume or amount: their column is set one past the last, for which ValueOf gives
// -1.
constexpr HistoryColumns kFaultColumns{kFaultFields, ColumnIn(kFaultFields, "ERROR_GEN_SEQUENCE_NUMBER"),
                                       ColumnIn(kFaultFields, "DATE_TIME"), kFaultFields.size(), kFaultFields.size()};
static_assert(kDeliveryColumns.number < kTransactionFields.size() && kDeliveryColumns.moment < kTransactionFields.size() &&
              kDeliveryColumns.volume < kTransactionFields.size() && kDeliveryColumns.amount < kTransactionFields.size());
static_assert(kFaultColumns.number < kFaultFields.size() && kFaultColumns.moment < kFaultFields.size());

// A number cell's value (hundredths for a scaled field); -1 for a flagged field, a column the
// history does not have, or a cell that is no number.
std::int64_t ValueOf(const HistoryColumns& columns, const RowTable& rows, std::size_t row, std::size_t column,
                     std::uint64_t flagged) {
  // The range test must come first: it keeps a column the history lacks out of the shift. Bit n of
  // the flags stands for column n, so 0b1000 flags column 3.
  if (column >= columns.fields.size() || (flagged >> column & 1u) != 0) return -1;
  const auto value = ParseCellValue(rows.cell(row, column), ValueTypeOf(columns.fields[column].encoding));
  // A negative number is turned into -1 as well, so callers need only test for below zero.
  return value && value->number >= 0 ? value->number : -1;
}

// Rows decoded and kept as HistoryRecords a batch at a time: small enough to stay in cache.
constexpr std::size_t kRowsPerBatch = 512;

std::vector<HistoryRecord> ReadHistory(ViewKind kind, ByteSpan bytes) {
  const ViewDescriptor& view = Describe(kind);
  const HistoryColumns& columns = kind == ViewKind::Faults ? kFaultColumns : kDeliveryColumns;
  std::vector<HistoryRecord> records;
  // Rounded up, to leave room for a cut-off last record: 250 bytes of 100-byte records reserve 3.
  records.reserve((bytes.size() + view.recordSize() - 1) / view.recordSize());
  DecodeViewInBatches(view, bytes, nullptr, kRowsPerBatch, [&](const RowTable& rows) {
    const auto flaggedRows = rows.flaggedRows();
    // Walked in step with the rows, which relies on the flagged rows coming in ascending order. It
    // starts anew with each batch, as `row` counts within the batch.
    auto flags = flaggedRows.begin();
    for (std::size_t row = 0; row < rows.rowCount(); ++row) {
      HistoryRecord record{};
      if (flags != flaggedRows.end() && flags->row == row) {
        record.kinds = flags->kinds;
        // An erased record gets every bit set, so below its moment stays 0 and its number, volume
        // and amount become -1.
        record.flagged = (flags->kinds & kFlagErased) != 0 ? ~std::uint64_t{0} : flags->columns;
        ++flags;
      }
      // A flagged date-time leaves the 0 that the record was initialised with, the same value an
      // unreadable one gets.
      if ((record.flagged >> columns.moment & 1u) == 0) {
        record.moment = DateTimeKey(rows.cell(row, columns.moment)).value_or(0);
      }
      record.number = ValueOf(columns, rows, row, columns.number, record.flagged);
      record.volume = ValueOf(columns, rows, row, columns.volume, record.flagged);
      record.amount = ValueOf(columns, rows, row, columns.amount, record.flagged);
      record.offset = static_cast<std::uint32_t>(rows.sourceOffset(row));
      records.push_back(record);
    }
  });
  return records;
}

}  // namespace

RowTable DecodeRecord(ViewKind kind, const DumpFile& file, std::size_t record) {
  const ViewDescriptor& view = Describe(kind);
  // The index is not checked and must lie within file.records, which only a history fills.
  const std::size_t offset = file.records[record].offset;
  // The last record may be cut off: with 100-byte records in a 250-byte file, the one at offset
  // 200 gets 50 bytes.
  const std::size_t length = std::min(view.recordSize(), file.bytes.size() - offset);
  return DecodeView(view, file.bytes.subspan(offset, length), nullptr).rows;
}

void Dump::SetFile(std::string_view side, ViewKind kind, ByteSpan bytes) {
  auto& slot = files_[SideIndex(side)][static_cast<std::size_t>(kind)];
  // Starts from an empty DumpFile, so nothing of a file set earlier in the same slot remains.
  slot.emplace();
  slot->bytes = bytes;
  if (IsHistory(kind)) {
    slot->records = ReadHistory(kind, bytes);
  } else {
    slot->rows = DecodeView(Describe(kind), bytes, nullptr).rows;
  }
}

void Dump::SetFile(std::string_view side, ViewKind kind, LoadBuffer bytes) {
  auto& slot = files_[SideIndex(side)][static_cast<std::size_t>(kind)];
  slot.emplace();
  slot->owned = std::move(bytes);
  // Taken from the buffer in the slot after the move, because the parameter ends with this call.
  slot->bytes = ByteSpan(slot->owned.data(), slot->owned.size());
  if (IsHistory(kind)) {
    slot->records = ReadHistory(kind, slot->bytes);
  } else {
    slot->rows = DecodeView(Describe(kind), slot->bytes, nullptr).rows;
  }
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
        // A failed load is noted and the loop goes on, so one bad file does not cost the dump its
        // others.
        dump.failures.push_back({std::move(loaded.path), *loaded.failure, std::move(loaded.reason)});
        continue;
      }
      // Moving the buffer picks the overload that keeps the bytes, which `loaded` would otherwise
      // take with it at the end of this pass.
      dump.SetFile(side, kind, std::move(loaded.bytes));
    }
  }
  return dump;
}

std::uint64_t LatestDelivery(const Dump& dump) {
  std::uint64_t latest = 0;
  for (const std::string_view side : kSides) {
    for (const ViewKind kind : {ViewKind::Offline, ViewKind::Transactions}) {
      if (const DumpFile* file = dump.file(side, kind)) {
        // Looks at every record, so the order in the file does not matter. The digits run from
        // year to second, so the larger number is the later time: 20240201000000 exceeds
        // 20240131235959. A moment of 0 can never win.
        for (const HistoryRecord& record : file->records) latest = std::max(latest, record.moment);
      }
    }
  }
  return latest;
}

}  // namespace vesk::compare
