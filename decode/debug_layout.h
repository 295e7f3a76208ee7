#pragma once
// The 130-byte debug trace record of debug_X.bin. The last 18 bytes are not shown.
#include <array>

#include "record_layout.h"

namespace vesk {

inline constexpr std::size_t kDebugRecordSize = 130;

// {name, offset, length, encoding}
inline constexpr std::array<FieldDef, 6> kDebugFields{{
    {"DEBUG_SEQ_NB", 0, 2, CellEncoding::PackedBcd},
    {"FILE_NAME", 2, 40, CellEncoding::Text},
    {"LINE_NB", 42, 2, CellEncoding::LittleEndian},
    {"UTN", 44, 1, CellEncoding::LittleEndian},
    {"TEXT", 45, 60, CellEncoding::Text},
    {"DATE_TIME", 105, 7, CellEncoding::DateTime},
}};

inline constexpr RecordLayout kDebugLayout{kDebugRecordSize, kDebugFields, &FieldNamed(kDebugFields, "DATE_TIME")};
static_assert(IsWellFormed(kDebugLayout));

}  // namespace vesk
