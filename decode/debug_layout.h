#pragma once
// The 130-byte debug trace record of debug_X.bin. The last 18 bytes are not shown.
#include <array>

#include "record_layout.h"

namespace vesk {

inline constexpr std::size_t kDebugRecordSize = 130;

inline constexpr std::array<RecordField, 6> DebugColumns{{
    {"DEBUG_SEQ_NB", 250, 0, 2, CellEncoding::PackedBcd},
    {"FILE_NAME", 400, 2, 40, CellEncoding::Text},
    {"LINE_NB", 200, 42, 2, CellEncoding::LittleEndian},
    {"UTN", 200, 44, 1, CellEncoding::LittleEndian},
    {"TEXT", 1200, 45, 60, CellEncoding::Text},
    {"DATE_TIME", 200, 105, 7, CellEncoding::DateTime},
}};

inline constexpr RecordLayout DebugRecord{kDebugRecordSize, DebugColumns, 5};
static_assert(IsWellFormed(DebugRecord));

}  // namespace vesk
