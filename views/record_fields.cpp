/*
 * Turns a row of a decoded table back into the bytes it came from. RecordOf finds the record's
 * extent in the file; RecordFields builds on it, pairing each layout field with its hex bytes, the
 * cell that shows it and the flags that concern it. DumpLineTexts renders an extent as text and
 * asks FieldAt which field a byte belongs to. The functions keep no state between calls.
 */
#include "record_fields.h"

#include <algorithm>

#include "codepage.h"
#include "row_flags.h"

namespace vesk::ui {

RecordExtent RecordOf(const ViewDescriptor& view, const RowTable& rows, std::size_t row, ByteSpan file) {
  RecordExtent extent;
  if (view.rowPerRecord()) {
    // An offset past the file's end is clamped to it, or the subtraction below would wrap. Such a
    // record keeps its full size with no bytes present.
    extent.fileOffset = std::min(rows.sourceOffset(row), file.size());
    extent.size = view.recordSize();
  } else {
    // Every row of a one-record file is a field of the one record at the file's start; bytes the
    // file holds beyond it are shown too, so nothing of the file is hidden.
    extent.size = std::max(view.recordSize(), file.size());
  }
  // A 32-byte record at offset 90 of a 100-byte file gets 10 present bytes, while its size stays
  // 32.
  extent.present = file.subspan(extent.fileOffset, std::min(extent.size, file.size() - extent.fileOffset));
  return extent;
}

std::string HexBytes(ByteSpan present, std::size_t offset, std::size_t length) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(length * 3);
  for (std::size_t i = offset; i < offset + length; ++i) {
    if (!hex.empty()) hex += ' ';
    if (i < present.size()) {
      hex += kDigits[present[i] >> 4];
      hex += kDigits[present[i] & 0x0F];
    } else {
      hex += kMissingByte;
    }
  }
  return hex;
}

std::vector<RecordField> RecordFields(const ViewDescriptor& view, const RowTable& rows, std::size_t row,
                                      ByteSpan file) {
  const RecordExtent extent = RecordOf(view, rows, row, file);
  const std::span<const FieldDef> fields = view.fields();
  std::vector<RecordField> described;
  described.reserve(fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FieldDef& field = fields[i];
    // In a one-record file the field's cell can lie in another row than the one asked for. A field
    // without a row keeps its hex but gets no value or flags.
    const auto [cellRow, cellColumn] = view.cellOfField(row, i);
    RecordField& entry = described.emplace_back(
        RecordField{field.name, field.offset, field.length, HexBytes(extent.present, field.offset, field.length), {}, {}});
    if (cellRow < rows.rowCount()) {
      entry.value = rows.cell(cellRow, cellColumn);
      const FlaggedRow* flags = rows.flagsOf(cellRow);
      // Bit n of the mask stands for column n: 5 flags columns 0 and 2. The column is checked
      // first because shifting by the mask's width or more is undefined.
      const bool flagged = flags != nullptr && cellColumn < kMaxFlaggedColumns && (flags->columns >> cellColumn & 1u) != 0;
      if (flagged) entry.flags = FieldFlags(flags->kinds, rows.flagMarks(*flags), field);
    }
  }
  return described;
}

std::string FieldFlags(std::uint8_t rowKinds, std::span<const FlagMark> marks, const FieldDef& field) {
  std::string own;
  for (const FlagMark& mark : marks) {
    // Marks are matched by address, so the caller must pass the layout table's own element; an
    // equal copy would match nothing.
    if (mark.field != &field) continue;
    if (!own.empty()) own += ';';
    own += FlagKindName(mark.kind);
  }
  if (!own.empty()) return own;
  // A row that is both erased and cut reports erased, as that is tested first.
  for (const std::uint8_t whole : {kFlagErased, kFlagCut}) {
    if ((rowKinds & whole) != 0) return std::string(FlagKindName(whole));
  }
  return own;
}

std::size_t FieldOfRow(const ViewDescriptor& view, std::size_t row) {
  return view.rowPerRecord() ? 0 : row;
}

std::size_t FieldAt(std::span<const FieldDef> fields, std::size_t offset) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // The end is exclusive: offset 4 with length 2 holds bytes 4 and 5.
    if (offset >= fields[i].offset && offset < std::size_t{fields[i].offset} + fields[i].length) return i;
  }
  return fields.size();
}

namespace {

bool IsPrintableAscii(std::uint8_t byte) { return byte >= 0x20 && byte < 0x7F; }

// A code page 936 pair: a lead byte, then a trail byte of the code page's range.
bool IsCp936Pair(std::uint8_t lead, std::uint8_t trail) {
  return lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
}

}  // namespace

std::vector<std::string> DumpLineTexts(const RecordExtent& record, std::span<const FieldDef> fields,
                                       std::size_t bytesPerLine) {
  // Rounds up, so 20 bytes at 16 per line make two lines; bytesPerLine must not be zero.
  std::vector<std::string> lines((record.size + bytesPerLine - 1) / bytesPerLine);
  const ByteSpan present = record.present;
  for (std::size_t offset = 0; offset < record.size; ++offset) {
    std::string& line = lines[offset / bytesPerLine];
    if (offset >= present.size()) {
      line.push_back(' ');
      continue;
    }
    const std::uint8_t byte = present[offset];
    const std::size_t field = FieldAt(fields, offset);
    const bool inText = field < fields.size() && fields[field].encoding == CellEncoding::Text;
    const std::size_t fieldEnd = inText ? std::size_t{fields[field].offset} + fields[field].length : 0;
    // Both bytes must lie in the same field and in the file, so a lead byte ending a field never
    // swallows the next field's first byte.
    if (inText && offset + 1 < std::min(fieldEnd, present.size()) && IsCp936Pair(byte, present[offset + 1])) {
      const std::string character =
          Cp936ToUtf8(std::string_view(reinterpret_cast<const char*>(present.data() + offset), 2));
      // A pair that does not convert falls through: its first byte is shown alone and its second
      // is examined afresh on the next turn.
      if (character != "\xEF\xBF\xBD") {  // U+FFFD: not a character of the code page
        line.append(character);
        ++offset;  // its trail byte shows nothing of its own
        continue;
      }
    }
    line.push_back(IsPrintableAscii(byte) ? static_cast<char>(byte) : '.');
  }
  return lines;
}

}  // namespace vesk::ui
