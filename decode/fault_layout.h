#pragma once
// The 64-byte fault record of err_record_X.bin. Only the first 20 bytes are shown.
#include <array>

#include "record_layout.h"

namespace vesk {

inline constexpr std::size_t kFaultRecordSize = 64;

// {name, offset, length, encoding}
inline constexpr std::array<FieldDef, 9> kFaultFields{{
    {"ERROR_GEN_SEQUENCE_NUMBER", 0, 2, CellEncoding::PackedBcd},
    {"ERROR_FIP_SEQUENCE_NUMBER", 2, 2, CellEncoding::PackedBcd},
    {"ERROR_FIP_NUMBER", 4, 1, CellEncoding::LittleEndian},
    {"ERROR_CLASS_ID", 5, 1, CellEncoding::PackedBcd},
    {"MODULE_ID", 6, 2, CellEncoding::PackedBcd},
    {"EVENT_ERR_ID", 8, 2, CellEncoding::PackedBcd},
    {"DETAIL_ID", 10, 2, CellEncoding::PackedBcd},
    {"DATE_TIME", 12, 7, CellEncoding::DateTime},
    {"ERROR_PRODUCT_ID", 19, 1, CellEncoding::LittleEndian},
}};

inline constexpr RecordLayout kFaultLayout{kFaultRecordSize, kFaultFields, &FieldNamed(kFaultFields, "DATE_TIME")};
static_assert(IsWellFormed(kFaultLayout));

}  // namespace vesk
