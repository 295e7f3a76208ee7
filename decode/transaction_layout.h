#pragma once
// The 130-byte transaction record shared by trans_record_X.bin and standalone_trans_X.bin.
#include <array>

#include "record_layout.h"

namespace vesk {

inline constexpr std::size_t kTransactionRecordSize = 130;

// Columns in display order, {name, offset, length, encoding}. Columns 20 and 21 hold the final
// preset volume before the final preset amount, the reverse of the local and remote preset pairs:
// that is the board's order.
inline constexpr std::array<FieldDef, 31> kTransactionFields{{
    {"CFG_NB_HISTORIC_TRANSACTIONS", 0, 1, CellEncoding::LittleEndian},  // 0
    {"CFG_MAX_NB_ZERO_TRANSACTION", 1, 1, CellEncoding::LittleEndian},  // 1
    {"TR_GEN_SEQUENCE_NUMBER", 2, 2, CellEncoding::PackedBcd},  // 2
    {"TR_FIP_SEQUENCE_NUMBER", 4, 2, CellEncoding::PackedBcd},  // 3
    {"TR_FIP_NUMBER", 6, 1, CellEncoding::LittleEndian},  // 4
    {"TR_FUELLING_MODE", 7, 1, CellEncoding::LittleEndian},  // 5
    {"TR_AMOUNT", 8, 5, CellEncoding::ScaledBcd},  // 6
    {"TR_VOLUME", 13, 5, CellEncoding::ScaledBcd},  // 7
    {"TR_UNIT_PRICE", 18, 4, CellEncoding::ScaledBcd},  // 8
    {"TR_LOGICAL_NOZZLE", 22, 1, CellEncoding::LittleEndian},  // 9
    {"TR_ERROR_CODE", 23, 1, CellEncoding::LittleEndian},  // 10
    {"TR_SECURITY_CHECKSUM", 24, 3, CellEncoding::Checksum24},  // 11
    {"TR_STATE", 27, 1, CellEncoding::LittleEndian},  // 12
    {"TR_MAX_FLOW", 28, 3, CellEncoding::ScaledBcd},  // 13
    {"TR_DELIVERY_MODE", 31, 1, CellEncoding::Text},  // 14
    {"TR_AVERAGE_FLOW", 32, 3, CellEncoding::ScaledBcd},  // 15
    {"TR_LOCAL_PRESET_AMOUNT", 35, 5, CellEncoding::ScaledBcd},  // 16
    {"TR_LOCAL_PRESET_VOLUME", 40, 5, CellEncoding::ScaledBcd},  // 17
    {"TR_PRESET_REMOTE_AMOUNT", 45, 5, CellEncoding::ScaledBcd},  // 18
    {"TR_PRESET_REMOTE_VOLUME", 50, 5, CellEncoding::ScaledBcd},  // 19
    {"FINAL_PRESET_VOLUME", 55, 5, CellEncoding::ScaledBcd},  // 20
    {"FINAL_PRESET_AMOUNT", 60, 5, CellEncoding::ScaledBcd},  // 21
    {"PRESET_OVERSHOOT_VOLUME", 65, 5, CellEncoding::ScaledBcd},  // 22
    {"START_DATETIME", 70, 7, CellEncoding::DateTime},  // 23
    {"END_DATETIME", 77, 7, CellEncoding::DateTime},  // 24
    {"TR_PRODUCT_ID", 84, 1, CellEncoding::LittleEndian},  // 25
    {"TR_LEAK_VOLUME", 85, 5, CellEncoding::ScaledBcd},  // 26
    {"TR_IDLE_VOLUME", 90, 5, CellEncoding::ScaledBcd},  // 27
    {"TR_PRESET_ORIGIN", 95, 1, CellEncoding::PackedBcd},  // 28
    {"TOT_VOLUME", 96, 7, CellEncoding::ScaledBcd},  // 29
    {"TOT_AMOUNT", 103, 7, CellEncoding::ScaledBcd},  // 30
}};

// The date filter shows the deliveries that ended in its range.
inline constexpr RecordLayout kTransactionLayout{kTransactionRecordSize, kTransactionFields,
                                                &FieldNamed(kTransactionFields, "END_DATETIME")};
static_assert(IsWellFormed(kTransactionLayout));

}  // namespace vesk
