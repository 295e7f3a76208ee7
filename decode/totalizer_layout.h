/*
 * Describes a fixed-size record as constant data, for a decoder to walk. The fields lie back to
 * back with no gap, so each offset is the previous offset plus the previous length.
 */
#pragma once
// The totalizer record: one 66-byte record at the start of total_A.bin / total_B.bin.
#include <array>

#include "field_table.h"

namespace vesk {

// The last field starts at 59 and takes 7 bytes, which fills the record exactly: 59 + 7 = 66.
// Resizing a field shifts every later offset and this total.
inline constexpr std::size_t kTotalizerRecordSize = 66;

// {name, offset, length, encoding}
inline constexpr std::array<FieldDef, 15> kTotalizerFields{{
    {"TOT_GEN_SEQ_NB", 0, 2, CellEncoding::LittleEndian},
    {"TOT_FIP_NUMBER", 2, 1, CellEncoding::LittleEndian},
    {"TOT_LOGICAL_NOZZLE_NUMBER", 3, 1, CellEncoding::LittleEndian},
    {"TOT_PRODUCT_ID", 4, 1, CellEncoding::LittleEndian},
    {"TOT_DELIVERY_MODE", 5, 1, CellEncoding::Text},
    {"TOT_VOLUME", 6, 7, CellEncoding::ScaledBcd},
    {"TOT_AMOUNT", 13, 7, CellEncoding::ScaledBcd},
    {"TOT_LAST_TRANSACTION_NB", 20, 2, CellEncoding::PackedBcd},
    {"TOT_NB_OF_TRANSACTIONS", 22, 2, CellEncoding::PackedBcd},
    {"TOT_LEAK_VOLUME", 24, 7, CellEncoding::ScaledBcd},
    {"TOT_IDLE_VOLUME", 31, 7, CellEncoding::ScaledBcd},
    {"TOT_ONLINE_VOLUME", 38, 7, CellEncoding::ScaledBcd},
    {"TOT_ONLINE_AMOUNT", 45, 7, CellEncoding::ScaledBcd},
    {"TOT_OFFLINE_VOLUME", 52, 7, CellEncoding::ScaledBcd},
    {"TOT_OFFLINE_AMOUNT", 59, 7, CellEncoding::ScaledBcd},
}};

inline constexpr FieldTable kTotalizerLayout{kTotalizerRecordSize, kTotalizerFields, {}};
// Evaluated at compile time: a table IsWellFormed refuses stops the build.
static_assert(IsWellFormed(kTotalizerLayout));

}  // namespace vesk
