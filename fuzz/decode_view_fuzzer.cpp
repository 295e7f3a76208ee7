// Decodes the input as a log file of each of the seven kinds, unfiltered and through the date
// filter, and checks what a user of the viewer or of vesklog relies on:
//  - a history file gives one row per record started, a one-record file one row per field, and
//    every row has exactly the view's columns;
//  - every cell is valid UTF-8 and depends only on its own record's (or field's) bytes, a field
//    wholly inside the file shows what a plain reference decoder gives, and any other field shows
//    empty;
//  - the filter shows exactly the records whose key lies within its bounds, in file order, with the
//    same cells as unfiltered; the views without a filter ignore it;
//  - each checked row's flags are what a plain reference judgement of its bytes gives;
//  - a cut-off last record, a short one-record file or an empty history comes with a notice, a
//    whole file without;
//  - decoding in batches, as vesklog streams, gives the same rows as decoding whole.
// The filter bounds come from the input: once as picker-like digit texts made of its bytes, once as
// the keys of two of its own records, so realistic seeds give realistic ranges.
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "codepage.h"
#include "decoders.h"
#include "fuzz_check.h"
#include "value_type.h"
#include "view_kinds.h"

namespace {

using namespace vesk;

std::string KeyOf(const RecordLayout& layout, ByteSpan record) {
  const FieldDef& key = *layout.dateKey;
  if (std::size_t{key.offset} + key.length > record.size()) return {};
  return FormatHexDigits(record.data() + key.offset);
}

bool FitsIn(const FieldDef& field, ByteSpan record) { return std::size_t{field.offset} + field.length <= record.size(); }

// The cell of a field wholly inside the record, by the board's rules written out plainly with
// printf: a second decoder to hold the walker's fast one against.
std::string ReferenceCell(const FieldDef& field, ByteSpan record) {
  const std::uint8_t* bytes = record.data() + field.offset;
  const std::size_t length = field.length;
  const auto bcd = [&](std::size_t from) {
    std::uint64_t value = 0;
    for (std::size_t i = from; i < length; ++i) value = value * 100 + (bytes[i] >> 4) * 10u + (bytes[i] & 0x0Fu);
    return value;
  };
  std::uint64_t bigEndian = 0;
  std::uint32_t littleEndian = 0;
  for (std::size_t i = 0; i < length; ++i) bigEndian = bigEndian << 8 | bytes[i];
  for (std::size_t i = length; i-- > 0;) littleEndian = littleEndian << 8 | bytes[i];
  char text[64] = "";
  switch (field.encoding) {
    case CellEncoding::LittleEndian:
      std::snprintf(text, sizeof text, "%" PRId32, static_cast<std::int32_t>(littleEndian));
      break;
    case CellEncoding::PackedBcd:
      std::snprintf(text, sizeof text, "%" PRId32, static_cast<std::int32_t>(bcd(0)));
      break;
    case CellEncoding::ScaledBcd:
      std::snprintf(text, sizeof text, "%" PRIu64 ".%02" PRIu64, bcd(1) / 100, bcd(1) % 100);
      break;
    case CellEncoding::Checksum24:
      std::snprintf(text, sizeof text, "0x%06" PRIX32, littleEndian);
      break;
    case CellEncoding::DateTime: {
      // The 14 hexadecimal digits without their leading zeros, cut into pieces by position.
      if (bigEndian == 0) return {};
      std::snprintf(text, sizeof text, "%" PRIx64, bigEndian);
      const std::string digits = text;
      const auto piece = [&](std::size_t at, std::size_t n) { return at < digits.size() ? digits.substr(at, n) : ""; };
      return piece(0, 4) + "-" + piece(4, 2) + "-" + piece(6, 2) + " " + piece(8, 2) + ":" + piece(10, 2) + ":" +
             piece(12, 2);
    }
    case CellEncoding::Text: {
      const std::string raw(reinterpret_cast<const char*>(bytes), length);
      return Cp936ToUtf8(raw.substr(0, raw.find('\0')));
    }
  }
  return text;
}

// The flags of the reference judgement, written out plainly with printf and the standard calendar.
std::string HexOf(const std::uint8_t* bytes, std::size_t length) {
  std::string hex;
  char pair[3];
  for (std::size_t i = 0; i < length; ++i) {
    std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
    hex += pair;
  }
  return hex;
}

bool AllDecimal(const std::string& hex) { return hex.find_first_not_of("0123456789") == std::string::npos; }

bool RealDateTime(const std::uint8_t* bytes) {
  const std::string hex = HexOf(bytes, 7);
  if (!AllDecimal(hex)) return false;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (std::sscanf(hex.c_str(), "%4d%2d%2d%2d%2d%2d", &y, &mo, &d, &h, &mi, &s) != 6) return false;
  const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)},
                                         std::chrono::day{static_cast<unsigned>(d)}};
  // A year before 1000 loses its leading zeros in the cell: no moment.
  return y >= 1000 && date.ok() && h < 24 && mi < 60 && s < 60;
}

bool ReferenceErased(ByteSpan record) {
  return !record.empty() && (std::all_of(record.begin(), record.end(), [](std::uint8_t b) { return b == 0xFF; }) ||
                             std::all_of(record.begin(), record.end(), [](std::uint8_t b) { return b == 0x00; }));
}

// A field wholly inside the record: "bad-digits:NAME", "bad-date:NAME" or nothing.
std::string ReferenceFieldFlag(const FieldDef& field, ByteSpan record) {
  const std::uint8_t* bytes = record.data() + field.offset;
  const std::string name(field.name);
  switch (field.encoding) {
    case CellEncoding::PackedBcd:
      return AllDecimal(HexOf(bytes, field.length)) ? "" : "bad-digits:" + name;
    case CellEncoding::ScaledBcd:
      return AllDecimal(HexOf(bytes + 1, field.length - 1u)) ? "" : "bad-digits:" + name;
    case CellEncoding::DateTime:
      return RealDateTime(bytes) ? "" : "bad-date:" + name;
    default:
      return "";
  }
}

std::string ReferenceRecordFlags(const RecordLayout& layout, ByteSpan record) {
  if (ReferenceErased(record)) return "erased";
  std::string flags = record.size() < layout.recordSize ? "cut" : "";
  for (const FieldDef& field : layout.fields) {
    const std::string flag = FitsIn(field, record) ? ReferenceFieldFlag(field, record) : "";
    if (!flag.empty()) flags += (flags.empty() ? "" : ";") + flag;
  }
  return flags;
}

// Fourteen decimal digits, as a picker gives them, made of the input's bytes from `from` on.
std::string DigitsFrom(ByteSpan bytes, std::size_t from) {
  std::string digits(14, '0');
  if (bytes.empty()) return digits;
  for (std::size_t i = 0; i < digits.size(); ++i) digits[i] = static_cast<char>('0' + bytes[(from + i) % bytes.size()] % 10);
  return digits;
}

bool Within(const std::string& key, const DateFilter& filter) {
  return key.compare(filter.start) >= 0 && key.compare(filter.end) <= 0;
}

void CheckRowShape(const ViewDescriptor& view, const DecodeResult& result) {
  VESK_FUZZ_CHECK(result.rows.columnCount() == view.columnTitles.size());
  // The cells lie back to back and the last one ends where the text ends: no row is short of cells.
  std::size_t end = 0;
  for (std::size_t row = 0; row < result.rows.rowCount(); ++row) {
    for (std::size_t column = 0; column < result.rows.columnCount(); ++column) {
      const std::string_view cell = result.rows.cell(row, column);
      VESK_FUZZ_CHECK(vesk::fuzz::IsValidUtf8(cell));
      end += cell.size();
    }
  }
  VESK_FUZZ_CHECK(end == result.rows.textBytes());
}

// vesklog streams a file's rows in batches: together they are exactly the rows of one whole decode,
// no batch longer than asked (0 counts as 1) and none empty, with the same notice.
void CheckBatches(const ViewDescriptor& view, ByteSpan bytes, const DateFilter* filter, const DecodeResult& whole) {
  const std::size_t batchRows = bytes.empty() ? 1 : bytes.back() % 9;
  std::size_t next = 0;
  const std::string notice = DecodeViewInBatches(view, bytes, filter, batchRows, [&](const RowTable& batch) {
    VESK_FUZZ_CHECK(!batch.empty());
    VESK_FUZZ_CHECK(batch.columnCount() == whole.rows.columnCount());
    if (view.rowPerRecord()) VESK_FUZZ_CHECK(batch.rowCount() <= std::max<std::size_t>(batchRows, 1));
    for (std::size_t row = 0; row < batch.rowCount(); ++row, ++next) {
      VESK_FUZZ_CHECK(next < whole.rows.rowCount());
      VESK_FUZZ_CHECK(batch.sourceOffset(row) == whole.rows.sourceOffset(next));
      VESK_FUZZ_CHECK(batch.flagsText(row) == whole.rows.flagsText(next));
      VESK_FUZZ_CHECK(batch.flaggedColumns(row) == whole.rows.flaggedColumns(next));
      for (std::size_t column = 0; column < batch.columnCount(); ++column) {
        VESK_FUZZ_CHECK(batch.cell(row, column) == whole.rows.cell(next, column));
      }
    }
  });
  VESK_FUZZ_CHECK(next == whole.rows.rowCount());
  VESK_FUZZ_CHECK(notice == whole.notice);
}

void CheckRecords(const ViewDescriptor& view, ByteSpan bytes) {
  const RecordLayout& layout = *view.history();
  const std::size_t recordSize = layout.recordSize;
  const auto keyColumn = static_cast<std::size_t>(layout.dateKey - layout.fields.data());
  const std::size_t started = (bytes.size() + recordSize - 1) / recordSize;

  const DecodeResult all = DecodeView(view, bytes, nullptr);
  CheckRowShape(view, all);
  VESK_FUZZ_CHECK(all.rows.rowCount() == started);
  VESK_FUZZ_CHECK(all.notice.empty() == (!bytes.empty() && bytes.size() % recordSize == 0));

  std::vector<std::string> keys;
  for (std::size_t row = 0; row < started; ++row) {
    const std::size_t at = row * recordSize;
    const ByteSpan record = bytes.subspan(at, std::min(recordSize, bytes.size() - at));
    VESK_FUZZ_CHECK(all.rows.sourceOffset(row) == at);
    for (std::size_t column = 0; column < layout.fields.size(); ++column) {
      if (!FitsIn(layout.fields[column], record)) VESK_FUZZ_CHECK(all.rows.cell(row, column).empty());
    }
    // A record decoded on its own gives the same row: no cell takes a byte of another record; and
    // each cell, though rows are written into the table's text in one pass, is what the reference
    // gives for its field. Checked for the first, the last (often cut) and one the input picks, to
    // keep the runs fast.
    if (row == 0 || row + 1 == started || row == bytes.front() % started) {
      const DecodeResult alone = DecodeRecords(layout, record, nullptr);
      VESK_FUZZ_CHECK(alone.rows.rowCount() == 1);
      for (std::size_t column = 0; column < layout.fields.size(); ++column) {
        VESK_FUZZ_CHECK(all.rows.cell(row, column) == alone.rows.cell(0, column));
        const FieldDef& field = layout.fields[column];
        if (FitsIn(field, record)) VESK_FUZZ_CHECK(all.rows.cell(row, column) == ReferenceCell(field, record));
      }
      VESK_FUZZ_CHECK(all.rows.flagsText(row) == ReferenceRecordFlags(layout, record));
      VESK_FUZZ_CHECK(alone.rows.flagsText(0) == all.rows.flagsText(row));
    }
    // The flag and the typed value are one decision: a date-time cell a typed reader takes (not
    // flagged, its record not erased) reads as a real moment; the readers take every flagged one
    // as no value.
    if ((all.rows.flagKinds(row) & kFlagErased) == 0) {
      for (std::size_t column = 0; column < layout.fields.size() && column < kMaxFlaggedColumns; ++column) {
        if (layout.fields[column].encoding != CellEncoding::DateTime) continue;
        if ((all.rows.flaggedColumns(row) >> column & 1u) != 0) continue;
        const auto value = ParseCellValue(all.rows.cell(row, column), ValueType::DateTime);
        VESK_FUZZ_CHECK(value.has_value());
        const std::chrono::year_month_day date{std::chrono::year{value->moment.year},
                                               std::chrono::month{static_cast<unsigned>(value->moment.month)},
                                               std::chrono::day{static_cast<unsigned>(value->moment.day)}};
        VESK_FUZZ_CHECK(date.ok() && value->moment.year >= 1000);
      }
    }
    keys.push_back(KeyOf(layout, record));
    // The key and the date-time cell it is shown in agree on being empty.
    VESK_FUZZ_CHECK(keys.back().empty() == all.rows.cell(row, keyColumn).empty());
  }

  std::vector<DateFilter> filters{{DigitsFrom(bytes, 0), DigitsFrom(bytes, 14)}};
  if (started > 0) {
    const std::string& a = keys[bytes.front() % started];
    const std::string& b = keys[bytes.back() % started];
    filters.push_back({std::min(a, b), std::max(a, b)});
  }
  CheckBatches(view, bytes, nullptr, all);
  for (const DateFilter& filter : filters) {
    const DecodeResult shown = DecodeView(view, bytes, &filter);
    CheckRowShape(view, shown);
    CheckBatches(view, bytes, &filter, shown);
    VESK_FUZZ_CHECK(shown.notice == all.notice);
    std::size_t next = 0;
    for (std::size_t row = 0; row < started; ++row) {
      if (!Within(keys[row], filter)) continue;
      VESK_FUZZ_CHECK(next < shown.rows.rowCount());
      VESK_FUZZ_CHECK(shown.rows.sourceOffset(next) == all.rows.sourceOffset(row));
      VESK_FUZZ_CHECK(shown.rows.flagsText(next) == all.rows.flagsText(row));
      for (std::size_t column = 0; column < layout.fields.size(); ++column) {
        VESK_FUZZ_CHECK(shown.rows.cell(next, column) == all.rows.cell(row, column));
      }
      ++next;
    }
    VESK_FUZZ_CHECK(next == shown.rows.rowCount());
  }
}

void CheckFields(const ViewDescriptor& view, ByteSpan bytes) {
  const FieldTable& table = *view.fieldTable();
  const DecodeResult all = DecodeView(view, bytes, nullptr);
  CheckRowShape(view, all);
  VESK_FUZZ_CHECK(all.rows.rowCount() == table.fields.size());
  const std::size_t valueColumn = all.rows.columnCount() - 1;

  // Every row is one field: the whole record's "erased", else "cut" when the field is not wholly in
  // the file, else its own judgement.
  const bool erased = ReferenceErased(bytes.first(std::min(bytes.size(), table.recordSize)));
  const std::uint64_t valueBit = std::uint64_t{1} << valueColumn;
  std::string_view heading;
  for (std::size_t row = 0; row < table.fields.size(); ++row) {
    const FieldDef& field = table.fields[row];
    VESK_FUZZ_CHECK(all.rows.sourceOffset(row) == field.offset);
    VESK_FUZZ_CHECK(all.rows.cell(row, valueColumn - 1) == field.name);
    for (const FieldGroup& group : table.groups) {
      if (group.firstField == field.name) heading = group.heading;
    }
    if (!table.groups.empty()) VESK_FUZZ_CHECK(all.rows.cell(row, 0) == heading);
    const std::string_view value = all.rows.cell(row, valueColumn);
    VESK_FUZZ_CHECK(value == (FitsIn(field, bytes) ? ReferenceCell(field, bytes) : ""));
    const std::string flags = erased ? "erased" : !FitsIn(field, bytes) ? "cut" : ReferenceFieldFlag(field, bytes);
    VESK_FUZZ_CHECK(all.rows.flagsText(row) == flags);
    VESK_FUZZ_CHECK(all.rows.flaggedColumns(row) == (flags.empty() ? 0 : valueBit));
  }
  VESK_FUZZ_CHECK(all.notice.empty() == (bytes.size() >= table.recordSize));
  CheckBatches(view, bytes, nullptr, all);

  // These views have no date filter: one handed to them changes nothing.
  const DateFilter filter{DigitsFrom(bytes, 0), DigitsFrom(bytes, 14)};
  const DecodeResult filtered = DecodeView(view, bytes, &filter);
  VESK_FUZZ_CHECK(filtered.rows.rowCount() == all.rows.rowCount());
  VESK_FUZZ_CHECK(filtered.rows.textBytes() == all.rows.textBytes());
  for (std::size_t row = 0; row < all.rows.rowCount(); ++row) {
    VESK_FUZZ_CHECK(filtered.rows.cell(row, valueColumn) == all.rows.cell(row, valueColumn));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ByteSpan bytes(data, size);
  for (const ViewDescriptor& view : AllViews()) {
    if (view.rowPerRecord()) {
      CheckRecords(view, bytes);
    } else {
      CheckFields(view, bytes);
    }
  }
  return 0;
}
