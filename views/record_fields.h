#pragma once
// What the record window shows of one row, as plain data: the bytes of its record (for a one-record
// file, the whole file) and each field of the record with its place, its bytes in hex and the text
// the row shows for it. The places come from the view's layout table, the texts from the row's own
// cells, so the window can never disagree with the list.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bytes.h"
#include "row_table.h"
#include "view_kinds.h"

namespace vesk::ui {

// The bytes a row's record spans in its file. Bytes past the file's end are missing, never zeros.
struct RecordExtent {
  std::size_t fileOffset = 0;  // where the record starts in the file
  std::size_t size = 0;        // the record's size, or the file's if a one-record file is longer
  ByteSpan present;            // the record's bytes the file holds: at most `size`, from its start
};

struct RecordField {
  std::string_view name;
  std::size_t offset = 0;  // from the start of the record
  std::size_t length = 0;
  std::string hex;    // "0A 1B --": a byte the file does not hold shows as "--"
  std::string value;  // the row's own cell for the field
  std::string flags;  // the row's flags that concern the field ("bad-digits", "cut"), ';'-joined; empty when none
};

inline constexpr std::string_view kMissingByte = "--";

// The record behind `row` of rows that DecodeView made from `file` for `view`.
RecordExtent RecordOf(const ViewDescriptor& view, const RowTable& rows, std::size_t row, ByteSpan file);

// The fields of the record behind `row`.
std::vector<RecordField> RecordFields(const ViewDescriptor& view, const RowTable& rows, std::size_t row,
                                      ByteSpan file);

// The flags of a field whose column its row flags (RowTable::flaggedColumns), from the row's kinds
// of flag and marks (row_flags.h): the faults marked on the field ("bad-digits"), else the row's
// own "erased" or "cut".
std::string FieldFlags(std::uint8_t rowKinds, std::span<const FlagMark> marks, const FieldDef& field);

// The field a row selects when the record window opens: a one-record file's row is a field, a
// history's row selects its first.
std::size_t FieldOfRow(const ViewDescriptor& view, std::size_t row);

// "0A 1B --" for `length` bytes from `offset` of the record, of which `present` are in the file.
std::string HexBytes(ByteSpan present, std::size_t offset, std::size_t length);

// The index of the field holding the record's byte at `offset`, or fields.size() for a byte no
// field names.
std::size_t FieldAt(std::span<const FieldDef> fields, std::size_t offset);

// The text column of a dump of `record`, one UTF-8 text per line of `bytesPerLine` bytes: printable
// ASCII as it is and any other byte as '.', except in a text field, where a code page 936 pair
// shows its character at its first byte (a character takes about two cells of a monospaced
// face, so the line keeps its width). A byte the file lacks is a space.
std::vector<std::string> DumpLineTexts(const RecordExtent& record, std::span<const FieldDef> fields,
                                       std::size_t bytesPerLine);

}  // namespace vesk::ui
