#pragma once
// The identification record: one 47-byte record of texts at the start of calcu_info_A.bin / _B.bin.
#include <array>

#include "field_table.h"

namespace vesk {

inline constexpr std::array<FieldSpec, 6> CalculatorInfoFields{{
    {"", "CFG_MANUFACTURER_ID", FieldKind::Text, 3},  // offset 0
    {"", "CFG_CALCULATOR_SERIAL_NUMBER", FieldKind::Text, 12},  // offset 3
    {"", "CFG_SW_VERSION_APPLICATION", FieldKind::Text, 12},  // offset 15
    {"", "CFG_SW_CHECKSUM", FieldKind::Text, 4},  // offset 27
    {"", "CFG_CAN_DEVICE_VERSION", FieldKind::Text, 12},  // offset 31
    {"", "CFG_CAN_DEVICE_CHECKSUM", FieldKind::Text, 4},  // offset 43
}};

inline constexpr std::size_t kCalculatorInfoRecordSize = 47;
static_assert(TableSize(CalculatorInfoFields) == kCalculatorInfoRecordSize);
static_assert(KeepsFieldLimits(CalculatorInfoFields));

}  // namespace vesk
