#pragma once
// The totalizer record: one 66-byte record at the start of total_A.bin / total_B.bin.
#include <array>

#include "field_table.h"

namespace vesk {

inline constexpr std::array<FieldSpec, 15> TotalizerFields{{
    {"", "TOT_GEN_SEQ_NB", FieldKind::LittleEndian, 2},  // offset 0
    {"", "TOT_FIP_NUMBER", FieldKind::LittleEndian, 1},  // offset 2
    {"", "TOT_LOGICAL_NOZZLE_NUMBER", FieldKind::LittleEndian, 1},  // offset 3
    {"", "TOT_PRODUCT_ID", FieldKind::LittleEndian, 1},  // offset 4
    {"", "TOT_DELIVERY_MODE", FieldKind::Text, 1},  // offset 5
    {"", "TOT_VOLUME", FieldKind::ScaledBcd, 7},  // offset 6
    {"", "TOT_AMOUNT", FieldKind::ScaledBcd, 7},  // offset 13
    {"", "TOT_LAST_TRANSACTION_NB", FieldKind::PackedBcd, 2},  // offset 20
    {"", "TOT_NB_OF_TRANSACTIONS", FieldKind::PackedBcd, 2},  // offset 22
    {"", "TOT_LEAK_VOLUME", FieldKind::ScaledBcd, 7},  // offset 24
    {"", "TOT_IDLE_VOLUME", FieldKind::ScaledBcd, 7},  // offset 31
    {"", "TOT_ONLINE_VOLUME", FieldKind::ScaledBcd, 7},  // offset 38
    {"", "TOT_ONLINE_AMOUNT", FieldKind::ScaledBcd, 7},  // offset 45
    {"", "TOT_OFFLINE_VOLUME", FieldKind::ScaledBcd, 7},  // offset 52
    {"", "TOT_OFFLINE_AMOUNT", FieldKind::ScaledBcd, 7},  // offset 59
}};

inline constexpr std::size_t kTotalizerRecordSize = 66;
static_assert(TableSize(TotalizerFields) == kTotalizerRecordSize);
static_assert(KeepsFieldLimits(TotalizerFields));

}  // namespace vesk
