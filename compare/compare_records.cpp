#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fault_layout.h"
#include "side_pair.h"
#include "transaction_layout.h"

namespace vesk::compare {
namespace {

// The histories whose records are matched across dumps by their number and date-time: the same
// number at the same second is the same record, wherever it lies in either file.
struct MatchedHistory {
  ViewKind kind;
  const RecordLayout& layout;
};

const std::array<MatchedHistory, 3> kMatchedHistories{{
    {ViewKind::Offline, kTransactionLayout},
    {ViewKind::Transactions, kTransactionLayout},
    {ViewKind::Faults, kFaultLayout},
}};

// A moment (YYYYMMDDhhmmss, below 2^47) and a four-digit number as one key.
constexpr unsigned kMomentBits = 47;

// The record's key, or nothing for one that takes part in no matching: erased, cut, or with its
// number or date-time flagged.
std::optional<std::uint64_t> RecordKey(const HistoryRecord& record) {
  if ((record.kinds & (kFlagErased | kFlagCut)) != 0 || record.moment == 0 || record.number < 0 ||
      record.number > 0xFFFF) {
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(record.number) << kMomentBits | record.moment;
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

void CompareRecord(const SidePair& pair, const MatchedHistory& history, const DumpFile& earlier,
                   std::size_t earlierRecord, const DumpFile& later, std::size_t laterRecord) {
  const std::size_t size = history.layout.recordSize;
  const HistoryRecord& a = earlier.records[earlierRecord];
  const HistoryRecord& b = later.records[laterRecord];
  const ByteSpan before = earlier.bytes.subspan(a.offset, size);
  const ByteSpan after = later.bytes.subspan(b.offset, size);
  // The two records' rows, to name what differs with the values their cells show.
  const RowTable earlierRow = DecodeRecord(history.kind, earlier, earlierRecord);
  const RowTable laterRow = DecodeRecord(history.kind, later, laterRecord);
  for (std::size_t column = 0; column < history.layout.fields.size(); ++column) {
    // A flagged value is no value: it takes part in no comparison.
    if (((a.flagged | b.flagged) >> column & 1u) != 0) continue;
    const FieldDef& field = history.layout.fields[column];
    const ByteSpan x = before.subspan(field.offset, field.length), y = after.subspan(field.offset, field.length);
    if (std::memcmp(x.data(), y.data(), field.length) == 0) continue;
    std::string earlierText(earlierRow.cell(0, column)), laterText(laterRow.cell(0, column));
    // Bytes the cell does not show (a scaled number's first byte, what follows a text's end).
    if (earlierText == laterText) {
      earlierText = HexText(x);
      laterText = HexText(y);
    }
    pair.Add(history.kind, laterRecord, b.offset, field.name, FieldClass::None, std::move(earlierText),
             std::move(laterText), DifferenceCheck::AlteredRecord);
  }
  static const std::vector<std::pair<std::size_t, std::size_t>> kUnshownTransaction = UnshownRanges(kTransactionLayout);
  static const std::vector<std::pair<std::size_t, std::size_t>> kUnshownFault = UnshownRanges(kFaultLayout);
  const auto& unshown = history.kind == ViewKind::Faults ? kUnshownFault : kUnshownTransaction;
  for (const auto& [begin, end] : unshown) {
    const ByteSpan x = before.subspan(begin, end - begin), y = after.subspan(begin, end - begin);
    if (std::memcmp(x.data(), y.data(), x.size()) == 0) continue;
    // The bytes past the fields are named by where they lie: "bytes 110-129".
    pair.Add(history.kind, laterRecord, b.offset, "bytes " + std::to_string(begin) + "-" + std::to_string(end - 1),
             FieldClass::None, HexText(x), HexText(y), DifferenceCheck::AlteredRecord);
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
    std::uint32_t record;
  };
  std::vector<Keyed> keys;
  keys.reserve(earlier->records.size());
  for (std::size_t record = 0; record < earlier->records.size(); ++record) {
    if (const auto key = RecordKey(earlier->records[record])) {
      keys.push_back({*key, earlier->bytes.data() + earlier->records[record].offset, static_cast<std::uint32_t>(record)});
    }
  }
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
  for (std::size_t record = 0; record < later->records.size(); ++record) {
    const auto key = RecordKey(later->records[record]);
    if (!key) continue;
    const std::uint8_t* bytes = later->bytes.data() + later->records[record].offset;
    const auto found = std::lower_bound(keys.begin(), keys.end(), *key, [&](const Keyed& entry, std::uint64_t k) {
      return before(entry, k, bytes);
    });
    if (found != keys.end() && found->key == *key && std::memcmp(found->bytes, bytes, size) == 0) continue;
    const auto first = std::lower_bound(keys.begin(), keys.end(), *key,
                                        [](const Keyed& entry, std::uint64_t k) { return entry.key < k; });
    if (first == keys.end() || first->key != *key) continue;
    CompareRecord(pair, history, *earlier, first->record, *later, record);
  }
}

}  // namespace

void CompareStoredRecords(const SidePair& pair) {
  for (const MatchedHistory& history : kMatchedHistories) CompareHistory(pair, history);
}

}  // namespace vesk::compare
