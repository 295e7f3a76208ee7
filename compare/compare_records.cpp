#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "fault_layout.h"
#include "side_pair.h"
#include "transaction_layout.h"
#include "value_type.h"

namespace vesk::compare {
namespace {

// A history whose records are matched across dumps by their number and date-time: the same
// number at the same second is the same record, wherever it lies in either file.
struct MatchedHistory {
  ViewKind kind;
  const RecordLayout& layout;
  std::size_t numberColumn;
  std::size_t timeColumn;
};

constexpr std::size_t ColumnIn(const RecordLayout& layout, std::string_view name) {
  for (std::size_t i = 0; i < layout.fields.size(); ++i) {
    if (layout.fields[i].name == name) return i;
  }
  return layout.fields.size();
}

const std::array<MatchedHistory, 3> kMatchedHistories{{
    {ViewKind::Offline, kTransactionLayout, ColumnIn(kTransactionLayout, "TR_GEN_SEQUENCE_NUMBER"),
     ColumnIn(kTransactionLayout, "END_DATETIME")},
    {ViewKind::Transactions, kTransactionLayout, ColumnIn(kTransactionLayout, "TR_GEN_SEQUENCE_NUMBER"),
     ColumnIn(kTransactionLayout, "END_DATETIME")},
    {ViewKind::Faults, kFaultLayout, ColumnIn(kFaultLayout, "ERROR_GEN_SEQUENCE_NUMBER"),
     ColumnIn(kFaultLayout, "DATE_TIME")},
}};

// A moment (YYYYMMDDhhmmss, below 2^47) and a four-digit number as one key.
constexpr unsigned kMomentBits = 47;

// The record's key, or nothing for one that takes part in no matching: erased, cut, or with its
// number or date-time flagged.
std::optional<std::uint64_t> RecordKey(const MatchedHistory& history, const RowTable& rows, std::size_t row,
                                       std::uint64_t flagged, std::uint8_t kinds) {
  if ((kinds & (kFlagErased | kFlagCut)) != 0) return std::nullopt;
  if ((flagged >> history.numberColumn & 1u) != 0 || (flagged >> history.timeColumn & 1u) != 0) return std::nullopt;
  const auto moment = MomentKey(rows.cell(row, history.timeColumn));
  const auto number = ParseCellValue(rows.cell(row, history.numberColumn), ValueType::Integer);
  if (!moment || !number || number->number < 0 || number->number > 0xFFFF) return std::nullopt;
  return static_cast<std::uint64_t>(number->number) << kMomentBits | *moment;
}

// Calls each(row, flaggedColumns, flagKinds) for every row of a table.
template <typename Each>
void ForEachRow(const RowTable& rows, Each each) {
  const auto flaggedRows = rows.flaggedRows();
  auto flags = flaggedRows.begin();
  for (std::size_t row = 0; row < rows.rowCount(); ++row) {
    std::uint64_t columns = 0;
    std::uint8_t kinds = 0;
    if (flags != flaggedRows.end() && flags->row == row) {
      columns = flags->columns;
      kinds = flags->kinds;
      ++flags;
    }
    each(row, columns, kinds);
  }
}

std::string HexText(ByteSpan bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (const std::uint8_t byte : bytes) {
    if (!text.empty()) text += ' ';
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

// The bytes of a record no field of its layout shows, as ranges [begin, end).
std::vector<std::pair<std::size_t, std::size_t>> UnshownRanges(const RecordLayout& layout) {
  std::vector<bool> shown(layout.recordSize, false);
  for (const FieldDef& field : layout.fields) {
    for (std::size_t i = field.offset; i < std::size_t{field.offset} + field.length; ++i) shown[i] = true;
  }
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  for (std::size_t i = 0; i < shown.size();) {
    if (shown[i]) {
      ++i;
      continue;
    }
    const std::size_t begin = i;
    while (i < shown.size() && !shown[i]) ++i;
    ranges.emplace_back(begin, i);
  }
  return ranges;
}

void CompareRecord(const SidePair& pair, const MatchedHistory& history, const DumpFile& earlier, std::size_t earlierRow,
                   std::uint64_t earlierFlagged, const DumpFile& later, std::size_t laterRow, std::uint64_t laterFlagged) {
  const std::size_t size = history.layout.recordSize;
  const ByteSpan before = earlier.bytes.subspan(earlier.rows.sourceOffset(earlierRow), size);
  const ByteSpan after = later.bytes.subspan(later.rows.sourceOffset(laterRow), size);
  if (std::memcmp(before.data(), after.data(), size) == 0) return;
  const std::size_t offset = later.rows.sourceOffset(laterRow);
  for (std::size_t column = 0; column < history.layout.fields.size(); ++column) {
    // A flagged value is no value: it takes part in no comparison.
    if (((earlierFlagged | laterFlagged) >> column & 1u) != 0) continue;
    const FieldDef& field = history.layout.fields[column];
    const ByteSpan a = before.subspan(field.offset, field.length), b = after.subspan(field.offset, field.length);
    if (std::memcmp(a.data(), b.data(), field.length) == 0) continue;
    std::string earlierText(earlier.rows.cell(earlierRow, column)), laterText(later.rows.cell(laterRow, column));
    // Bytes the cell does not show (a scaled number's first byte, what follows a text's end).
    if (earlierText == laterText) {
      earlierText = HexText(a);
      laterText = HexText(b);
    }
    pair.Add(history.kind, laterRow, offset, field.name, FieldClass::None, std::move(earlierText), std::move(laterText),
             DifferenceCheck::AlteredRecord);
  }
  static const std::vector<std::pair<std::size_t, std::size_t>> kUnshownTransaction = UnshownRanges(kTransactionLayout);
  static const std::vector<std::pair<std::size_t, std::size_t>> kUnshownFault = UnshownRanges(kFaultLayout);
  const auto& unshown = history.kind == ViewKind::Faults ? kUnshownFault : kUnshownTransaction;
  for (const auto& [begin, end] : unshown) {
    const ByteSpan a = before.subspan(begin, end - begin), b = after.subspan(begin, end - begin);
    if (std::memcmp(a.data(), b.data(), a.size()) == 0) continue;
    // The bytes past the fields are named by where they lie: "bytes 110-129".
    pair.Add(history.kind, laterRow, offset, "bytes " + std::to_string(begin) + "-" + std::to_string(end - 1),
             FieldClass::None, HexText(a), HexText(b), DifferenceCheck::AlteredRecord);
  }
}

void CompareHistory(const SidePair& pair, const MatchedHistory& history) {
  const DumpFile* earlier = pair.earlierFile(history.kind);
  const DumpFile* later = pair.laterFile(history.kind);
  if (earlier == nullptr || later == nullptr) return;
  const std::size_t size = history.layout.recordSize;
  struct Keyed {
    std::uint64_t key;
    const std::uint8_t* bytes;  // the record's
    std::uint32_t row;
    std::uint64_t flagged;
  };
  std::vector<Keyed> keys;
  keys.reserve(earlier->rows.rowCount());
  ForEachRow(earlier->rows, [&](std::size_t row, std::uint64_t columns, std::uint8_t kinds) {
    if (const auto key = RecordKey(history, earlier->rows, row, columns, kinds)) {
      keys.push_back({*key, earlier->bytes.data() + earlier->rows.sourceOffset(row), static_cast<std::uint32_t>(row),
                      columns});
    }
  });
  // File order is nearly time order, not key order: sort once, then each later record is a binary
  // search. A ring can hold two records of one number and second (a repeated record, or numbers
  // that came round again): they are ordered by their bytes, so a later record is the same record
  // when any of them is the same bytes, and is compared field by field with one of them when none
  // is.
  const auto before = [size](const Keyed& a, std::uint64_t key, const std::uint8_t* bytes) {
    if (a.key != key) return a.key < key;
    return std::memcmp(a.bytes, bytes, size) < 0;
  };
  std::sort(keys.begin(), keys.end(), [&](const Keyed& a, const Keyed& b) { return before(a, b.key, b.bytes); });
  ForEachRow(later->rows, [&](std::size_t row, std::uint64_t columns, std::uint8_t kinds) {
    const auto key = RecordKey(history, later->rows, row, columns, kinds);
    if (!key) return;
    const std::uint8_t* bytes = later->bytes.data() + later->rows.sourceOffset(row);
    const auto found = std::lower_bound(keys.begin(), keys.end(), *key, [&](const Keyed& entry, std::uint64_t k) {
      return before(entry, k, bytes);
    });
    if (found != keys.end() && found->key == *key && std::memcmp(found->bytes, bytes, size) == 0) return;
    const auto first = std::lower_bound(keys.begin(), keys.end(), *key,
                                        [](const Keyed& entry, std::uint64_t k) { return entry.key < k; });
    if (first == keys.end() || first->key != *key) return;
    CompareRecord(pair, history, *earlier, first->row, first->flagged, *later, row, columns);
  });
}

}  // namespace

void CompareStoredRecords(const SidePair& pair) {
  for (const MatchedHistory& history : kMatchedHistories) CompareHistory(pair, history);
}

}  // namespace vesk::compare
