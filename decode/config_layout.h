#pragma once
// The configuration record: one 139-byte record at the start of config_A.bin / config_B.bin.
#include <array>

#include "field_table.h"

namespace vesk {

inline constexpr std::array<FieldSpec, 56> ConfigFields{{
    {"液压配置数据", "CFG_NB_PRODUCTS", FieldKind::LittleEndian, 1},  // offset 0
    {"液压配置数据", "CFG_NB_METERS", FieldKind::LittleEndian, 1},  // offset 1
    {"液压配置数据", "CFG_NB_FIPS", FieldKind::LittleEndian, 1},  // offset 2
    {"液压配置数据", "CFG_NB_LOGICAL_NOZZLES", FieldKind::LittleEndian, 1},  // offset 3
    {"液压配置数据", "CFG_HYDRAULIC_SETUP_ID", FieldKind::LittleEndian, 1},  // offset 4
    {"液压配置数据", "CFG_PULSER_HIDE", FieldKind::LittleEndian, 1},  // offset 5
    {"液压配置数据", "CFG_HOSE_EXPANSION_VOLUME", FieldKind::LittleEndian, 1},  // offset 6
    {"液压配置数据", "CFG_HOSE_EXPANSION_TIME", FieldKind::LittleEndian, 1},  // offset 7
    {"加油点枪配置", "CFG_FIP_NB_PRODUCTS", FieldKind::LittleEndian, 1},  // offset 8
    {"加油点枪配置", "CFG_FIP_NB_METERS", FieldKind::LittleEndian, 1},  // offset 9
    {"加油点枪配置", "CFG_FIP_NB_LOGICAL_NOZZLES", FieldKind::LittleEndian, 1},  // offset 10
    {"加油点枪配置", "CFG_NOZZLE_PROD_INTERNAL_1", FieldKind::LittleEndian, 1},  // offset 11
    {"加油点枪配置", "CFG_NOZZLE_PROD_INTERNAL_2", FieldKind::LittleEndian, 1},  // offset 12
    {"加油点枪配置", "CFG_NB_DISPLAY_PER_FIP", FieldKind::LittleEndian, 1},  // offset 13
    {"加油点枪配置", "CFG_NB_FUELLING_MODES", FieldKind::LittleEndian, 1},  // offset 14
    {"加油点枪配置", "CFG_NOZZLE_PROD_EXTERNAL_1", FieldKind::PackedBcd, 4},  // offset 15
    {"加油点枪配置", "CFG_NOZZLE_PROD_EXTERNAL_2", FieldKind::PackedBcd, 4},  // offset 19
    {"加油点枪配置", "CFG_NOZZLE_NO_EXTERNAL_1", FieldKind::LittleEndian, 1},  // offset 23
    {"加油点枪配置", "CFG_NOZZLE_NO_EXTERNAL_2", FieldKind::LittleEndian, 1},  // offset 24
    {"阀配置数据", "CFG_PRESET_VALVE_RESPONSE_NS", FieldKind::LittleEndian, 1},  // offset 25
    {"阀配置数据", "CFG_PRESET_VALVE_TYPE", FieldKind::LittleEndian, 1},  // offset 26
    {"阀配置数据", "CFG_PRESET_VALVE_RESPONSE_LOW", FieldKind::LittleEndian, 1},  // offset 27
    {"时间参数配置数据", "CFG_TIME_MAX_AUTHORIZED", FieldKind::LittleEndian, 2},  // offset 28
    {"时间参数配置数据", "CFG_TIME_MAX_NO_PROGRESS", FieldKind::LittleEndian, 2},  // offset 30
    {"时间参数配置数据", "CFG_TIME_INTER_DELIVERY", FieldKind::LittleEndian, 1},  // offset 32
    {"时间参数配置数据", "CFG_TIME_MAX_SUSPENDED", FieldKind::LittleEndian, 2},  // offset 33
    {"时间参数配置数据", "CFG_TIME_WAIT_SLOW_FLOW", FieldKind::LittleEndian, 1},  // offset 35
    {"时间参数配置数据", "CFG_TIME_SUBMERGED_VALVE_DELAY", FieldKind::LittleEndian, 1},  // offset 36
    {"时间参数配置数据", "CFG_TIME_MAX_DELIVERY", FieldKind::LittleEndian, 2},  // offset 37
    {"时间参数配置数据", "CFG_TIME_DISPLAY_ERROR", FieldKind::LittleEndian, 1},  // offset 39
    {"时间参数配置数据", "CFG_TIME_CHECK_BATTERY_TEST", FieldKind::LittleEndian, 1},  // offset 40
    {"定量配置数据", "CFG_PRESET_VOLUME_MIN", FieldKind::ScaledBcd, 5},  // offset 41
    {"定量配置数据", "CFG_PRESET_VOLUME_MAX", FieldKind::ScaledBcd, 5},  // offset 46
    {"定量配置数据", "CFG_PRESET_AMOUNT_MIN", FieldKind::ScaledBcd, 5},  // offset 51
    {"定量配置数据", "CFG_PRESET_AMOUNT_MAX", FieldKind::ScaledBcd, 5},  // offset 56
    {"定量配置数据", "CFG_VOLUME_LIMIT", FieldKind::ScaledBcd, 5},  // offset 61
    {"显示配置数据", "CFG_TYPE_DISPLAY_TYPE", FieldKind::LittleEndian, 1},  // offset 66
    {"显示配置数据", "AUX_IDLE_DISPLAY_MODE", FieldKind::LittleEndian, 1},  // offset 67
    {"显示配置数据", "CFG_DIGITS_LAYOUT_VOLUME", FieldKind::LittleEndian, 1},  // offset 68
    {"显示配置数据", "CFG_DIGITS_LAYOUT_AMOUNT", FieldKind::LittleEndian, 1},  // offset 69
    {"显示配置数据", "CFG_DIGITS_LAYOUT_UNITPRICE", FieldKind::LittleEndian, 1},  // offset 70
    {"凑整配置数据", "CFG_AMOUNT_ROUNDING_TYPE", FieldKind::LittleEndian, 1},  // offset 71
    {"凑整配置数据", "CFG_VOLUME_ROUNDING_TYPE", FieldKind::LittleEndian, 1},  // offset 72
    {"凑整配置数据", "AUX_JUST_STOP_ROUNDING_MODE", FieldKind::LittleEndian, 1},  // offset 73
    {"油品单价配置数据", "OP_VESK_UNIT_PRICE_PROD_1", FieldKind::ScaledBcd, 4},  // offset 74
    {"油品单价配置数据", "OP_VESK_UNIT_PRICE_PROD_2", FieldKind::ScaledBcd, 4},  // offset 78
    {"计量板软硬件版本信息", "CFG_MANUFACTURER_ID", FieldKind::Text, 3},  // offset 82
    {"计量板软硬件版本信息", "CFG_CALCULATOR_SERIAL_NUMBER", FieldKind::Text, 12},  // offset 85
    {"计量板软硬件版本信息", "CFG_SW_VERSION_APPLICATION", FieldKind::Text, 12},  // offset 97
    {"计量板软硬件版本信息", "CFG_SW_CHECKSUM", FieldKind::Text, 4},  // offset 109
    {"计量板软硬件版本信息", "CFG_CAN_DEVICE_VERSION", FieldKind::Text, 12},  // offset 113
    {"计量板软硬件版本信息", "CFG_CAN_DEVICE_CHECKSUM", FieldKind::Text, 4},  // offset 125
    {"其它配置", "CFG_ZERO_TRANS_THRES", FieldKind::LittleEndian, 1},  // offset 129
    {"其它配置", "CFG_NB_DELIVERY_MODES", FieldKind::LittleEndian, 1},  // offset 130
    {"其它配置", "PRODUCT_1_NAME", FieldKind::PackedBcd, 4},  // offset 131
    {"其它配置", "PRODUCT_2_NAME", FieldKind::PackedBcd, 4},  // offset 135
}};

inline constexpr std::size_t kConfigRecordSize = 139;
static_assert(TableSize(ConfigFields) == kConfigRecordSize);
static_assert(KeepsFieldLimits(ConfigFields));

}  // namespace vesk
