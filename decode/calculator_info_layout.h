#pragma once
// The identification record: one 47-byte record of texts at the start of calcu_info_A.bin / _B.bin.
#include <array>

#include "field_table.h"

namespace vesk {

inline constexpr std::size_t kCalculatorInfoRecordSize = 47;

// {name, offset, length, encoding}
inline constexpr std::array<FieldDef, 6> kCalculatorInfoFields{{
    {"CFG_MANUFACTURER_ID", 0, 3, CellEncoding::Text},
    {"CFG_CALCULATOR_SERIAL_NUMBER", 3, 12, CellEncoding::Text},
    {"CFG_SW_VERSION_APPLICATION", 15, 12, CellEncoding::Text},
    {"CFG_SW_CHECKSUM", 27, 4, CellEncoding::Text},
    {"CFG_CAN_DEVICE_VERSION", 31, 12, CellEncoding::Text},
    {"CFG_CAN_DEVICE_CHECKSUM", 43, 4, CellEncoding::Text},
}};

inline constexpr FieldTable kCalculatorInfoLayout{kCalculatorInfoRecordSize, kCalculatorInfoFields, {}};
static_assert(IsWellFormed(kCalculatorInfoLayout));

}  // namespace vesk
