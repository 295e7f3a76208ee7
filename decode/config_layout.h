/*
 * Describes the configuration record as compile-time data: where each field lies, how its bytes
 * become text and which heading it falls under. The fields stand in offset order and abut from
 * byte 0 to byte 138, so widening one moves every later offset and the record size. The groups
 * refer to fields by name and follow the same order, so renaming or moving a field that starts a
 * group means changing kConfigGroups too. Both arrays state their length: an extra entry fails to
 * compile, while a missing one leaves a zeroed entry at the end.
 */
#pragma once
// The configuration record: one 139-byte record at the start of config_A.bin / config_B.bin.
#include <array>

#include "field_table.h"

namespace vesk {

// The last field starts at 135 and takes 4 bytes, which gives 139. Bytes 82 to 128 hold the same
// six fields as kCalculatorInfoFields, with equal names, lengths and encodings, each 82 bytes
// further on: the serial number is at 3 there and at 85 here.
inline constexpr std::size_t kConfigRecordSize = 139;

// {name, offset, length, encoding}
inline constexpr std::array<FieldDef, 56> kConfigFields{{
    {"CFG_NB_PRODUCTS", 0, 1, CellEncoding::LittleEndian},
    {"CFG_NB_METERS", 1, 1, CellEncoding::LittleEndian},
    {"CFG_NB_FIPS", 2, 1, CellEncoding::LittleEndian},
    {"CFG_NB_LOGICAL_NOZZLES", 3, 1, CellEncoding::LittleEndian},
    {"CFG_HYDRAULIC_SETUP_ID", 4, 1, CellEncoding::LittleEndian},
    {"CFG_PULSER_HIDE", 5, 1, CellEncoding::LittleEndian},
    {"CFG_HOSE_EXPANSION_VOLUME", 6, 1, CellEncoding::LittleEndian},
    {"CFG_HOSE_EXPANSION_TIME", 7, 1, CellEncoding::LittleEndian},
    {"CFG_FIP_NB_PRODUCTS", 8, 1, CellEncoding::LittleEndian},
    {"CFG_FIP_NB_METERS", 9, 1, CellEncoding::LittleEndian},
    {"CFG_FIP_NB_LOGICAL_NOZZLES", 10, 1, CellEncoding::LittleEndian},
    {"CFG_NOZZLE_PROD_INTERNAL_1", 11, 1, CellEncoding::LittleEndian},
    {"CFG_NOZZLE_PROD_INTERNAL_2", 12, 1, CellEncoding::LittleEndian},
    {"CFG_NB_DISPLAY_PER_FIP", 13, 1, CellEncoding::LittleEndian},
    {"CFG_NB_FUELLING_MODES", 14, 1, CellEncoding::LittleEndian},
    {"CFG_NOZZLE_PROD_EXTERNAL_1", 15, 4, CellEncoding::PackedBcd},
    {"CFG_NOZZLE_PROD_EXTERNAL_2", 19, 4, CellEncoding::PackedBcd},
    {"CFG_NOZZLE_NO_EXTERNAL_1", 23, 1, CellEncoding::LittleEndian},
    {"CFG_NOZZLE_NO_EXTERNAL_2", 24, 1, CellEncoding::LittleEndian},
    {"CFG_PRESET_VALVE_RESPONSE_NS", 25, 1, CellEncoding::LittleEndian},
    {"CFG_PRESET_VALVE_TYPE", 26, 1, CellEncoding::LittleEndian},
    {"CFG_PRESET_VALVE_RESPONSE_LOW", 27, 1, CellEncoding::LittleEndian},
    {"CFG_TIME_MAX_AUTHORIZED", 28, 2, CellEncoding::LittleEndian},
    {"CFG_TIME_MAX_NO_PROGRESS", 30, 2, CellEncoding::LittleEndian},
    {"CFG_TIME_INTER_DELIVERY", 32, 1, CellEncoding::LittleEndian},
    {"CFG_TIME_MAX_SUSPENDED", 33, 2, CellEncoding::LittleEndian},
    {"CFG_TIME_WAIT_SLOW_FLOW", 35, 1, CellEncoding::LittleEndian},
    {"CFG_TIME_SUBMERGED_VALVE_DELAY", 36, 1, CellEncoding::LittleEndian},
    {"CFG_TIME_MAX_DELIVERY", 37, 2, CellEncoding::LittleEndian},
    {"CFG_TIME_DISPLAY_ERROR", 39, 1, CellEncoding::LittleEndian},
    {"CFG_TIME_CHECK_BATTERY_TEST", 40, 1, CellEncoding::LittleEndian},
    {"CFG_PRESET_VOLUME_MIN", 41, 5, CellEncoding::ScaledBcd},
    {"CFG_PRESET_VOLUME_MAX", 46, 5, CellEncoding::ScaledBcd},
    {"CFG_PRESET_AMOUNT_MIN", 51, 5, CellEncoding::ScaledBcd},
    {"CFG_PRESET_AMOUNT_MAX", 56, 5, CellEncoding::ScaledBcd},
    {"CFG_VOLUME_LIMIT", 61, 5, CellEncoding::ScaledBcd},
    {"CFG_TYPE_DISPLAY_TYPE", 66, 1, CellEncoding::LittleEndian},
    {"AUX_IDLE_DISPLAY_MODE", 67, 1, CellEncoding::LittleEndian},
    {"CFG_DIGITS_LAYOUT_VOLUME", 68, 1, CellEncoding::LittleEndian},
    {"CFG_DIGITS_LAYOUT_AMOUNT", 69, 1, CellEncoding::LittleEndian},
    {"CFG_DIGITS_LAYOUT_UNITPRICE", 70, 1, CellEncoding::LittleEndian},
    {"CFG_AMOUNT_ROUNDING_TYPE", 71, 1, CellEncoding::LittleEndian},
    {"CFG_VOLUME_ROUNDING_TYPE", 72, 1, CellEncoding::LittleEndian},
    {"AUX_JUST_STOP_ROUNDING_MODE", 73, 1, CellEncoding::LittleEndian},
    {"OP_VESK_UNIT_PRICE_PROD_1", 74, 4, CellEncoding::ScaledBcd},
    {"OP_VESK_UNIT_PRICE_PROD_2", 78, 4, CellEncoding::ScaledBcd},
    {"CFG_MANUFACTURER_ID", 82, 3, CellEncoding::Text},
    {"CFG_CALCULATOR_SERIAL_NUMBER", 85, 12, CellEncoding::Text},
    {"CFG_SW_VERSION_APPLICATION", 97, 12, CellEncoding::Text},
    {"CFG_SW_CHECKSUM", 109, 4, CellEncoding::Text},
    {"CFG_CAN_DEVICE_VERSION", 113, 12, CellEncoding::Text},
    {"CFG_CAN_DEVICE_CHECKSUM", 125, 4, CellEncoding::Text},
    {"CFG_ZERO_TRANS_THRES", 129, 1, CellEncoding::LittleEndian},
    {"CFG_NB_DELIVERY_MODES", 130, 1, CellEncoding::LittleEndian},
    {"PRODUCT_1_NAME", 131, 4, CellEncoding::PackedBcd},
    {"PRODUCT_2_NAME", 135, 4, CellEncoding::PackedBcd},
}};

// The headings the configuration view shows beside its fields, each from the field named on.
inline constexpr std::array<FieldGroup, 10> kConfigGroups{{
    {"液压配置数据", "CFG_NB_PRODUCTS"},
    {"加油点枪配置", "CFG_FIP_NB_PRODUCTS"},
    {"阀配置数据", "CFG_PRESET_VALVE_RESPONSE_NS"},
    {"时间参数配置数据", "CFG_TIME_MAX_AUTHORIZED"},
    {"定量配置数据", "CFG_PRESET_VOLUME_MIN"},
    {"显示配置数据", "CFG_TYPE_DISPLAY_TYPE"},
    {"凑整配置数据", "CFG_AMOUNT_ROUNDING_TYPE"},
    {"油品单价配置数据", "OP_VESK_UNIT_PRICE_PROD_1"},
    {"计量板软硬件版本信息", "CFG_MANUFACTURER_ID"},
    {"其它配置", "CFG_ZERO_TRANS_THRES"},
}};

// The encodings decide what a field can show. A 5-byte ScaledBcd field skips its first byte and
// holds eight digits, so 00 00 01 23 45 shows "123.45"; the 4-byte unit prices hold six digits.
// PackedBcd shows a number without leading zeros, also for PRODUCT_1_NAME and PRODUCT_2_NAME: 00
// 00 00 92 shows "92".
inline constexpr FieldTable kConfigLayout{kConfigRecordSize, kConfigFields, kConfigGroups};
// Evaluated while compiling, so a table the check refuses stops the build of each source that
// includes this header.
static_assert(IsWellFormed(kConfigLayout));

}  // namespace vesk
