// Samples of the 139-byte configuration record (config_X.bin): 56 rows of category, name, value.
#include "layout_samples.h"

namespace vesk::testing_samples {
namespace {

// Every row of the counting record (byte i holds i + 1), with CFG_CAN_DEVICE_CHECKSUM at offsets
// 125 to 128 overwritten by "9ABC" (the counting bytes there, 7E 7F 80 81, are no text). The values
// were worked out from the offsets and kinds of the record description with a short script that
// applies the BCD and little-endian rules, independently of the decoders.
std::vector<std::vector<std::string>> ConfigCountingRows() {
  return {
      {"液压配置数据", "CFG_NB_PRODUCTS", "1"},
      {"液压配置数据", "CFG_NB_METERS", "2"},
      {"液压配置数据", "CFG_NB_FIPS", "3"},
      {"液压配置数据", "CFG_NB_LOGICAL_NOZZLES", "4"},
      {"液压配置数据", "CFG_HYDRAULIC_SETUP_ID", "5"},
      {"液压配置数据", "CFG_PULSER_HIDE", "6"},
      {"液压配置数据", "CFG_HOSE_EXPANSION_VOLUME", "7"},
      {"液压配置数据", "CFG_HOSE_EXPANSION_TIME", "8"},
      {"加油点枪配置", "CFG_FIP_NB_PRODUCTS", "9"},
      {"加油点枪配置", "CFG_FIP_NB_METERS", "10"},
      {"加油点枪配置", "CFG_FIP_NB_LOGICAL_NOZZLES", "11"},
      {"加油点枪配置", "CFG_NOZZLE_PROD_INTERNAL_1", "12"},
      {"加油点枪配置", "CFG_NOZZLE_PROD_INTERNAL_2", "13"},
      {"加油点枪配置", "CFG_NB_DISPLAY_PER_FIP", "14"},
      {"加油点枪配置", "CFG_NB_FUELLING_MODES", "15"},
      {"加油点枪配置", "CFG_NOZZLE_PROD_EXTERNAL_1", "10111213"},
      {"加油点枪配置", "CFG_NOZZLE_PROD_EXTERNAL_2", "14151617"},
      {"加油点枪配置", "CFG_NOZZLE_NO_EXTERNAL_1", "24"},
      {"加油点枪配置", "CFG_NOZZLE_NO_EXTERNAL_2", "25"},
      {"阀配置数据", "CFG_PRESET_VALVE_RESPONSE_NS", "26"},
      {"阀配置数据", "CFG_PRESET_VALVE_TYPE", "27"},
      {"阀配置数据", "CFG_PRESET_VALVE_RESPONSE_LOW", "28"},
      {"时间参数配置数据", "CFG_TIME_MAX_AUTHORIZED", "7709"},
      {"时间参数配置数据", "CFG_TIME_MAX_NO_PROGRESS", "8223"},
      {"时间参数配置数据", "CFG_TIME_INTER_DELIVERY", "33"},
      {"时间参数配置数据", "CFG_TIME_MAX_SUSPENDED", "8994"},
      {"时间参数配置数据", "CFG_TIME_WAIT_SLOW_FLOW", "36"},
      {"时间参数配置数据", "CFG_TIME_SUBMERGED_VALVE_DELAY", "37"},
      {"时间参数配置数据", "CFG_TIME_MAX_DELIVERY", "10022"},
      {"时间参数配置数据", "CFG_TIME_DISPLAY_ERROR", "40"},
      {"时间参数配置数据", "CFG_TIME_CHECK_BATTERY_TEST", "41"},
      {"定量配置数据", "CFG_PRESET_VOLUME_MIN", "313233.34"},
      {"定量配置数据", "CFG_PRESET_VOLUME_MAX", "303132.33"},
      {"定量配置数据", "CFG_PRESET_AMOUNT_MIN", "353637.38"},
      {"定量配置数据", "CFG_PRESET_AMOUNT_MAX", "404142.43"},
      {"定量配置数据", "CFG_VOLUME_LIMIT", "454041.42"},
      {"显示配置数据", "CFG_TYPE_DISPLAY_TYPE", "67"},
      {"显示配置数据", "AUX_IDLE_DISPLAY_MODE", "68"},
      {"显示配置数据", "CFG_DIGITS_LAYOUT_VOLUME", "69"},
      {"显示配置数据", "CFG_DIGITS_LAYOUT_AMOUNT", "70"},
      {"显示配置数据", "CFG_DIGITS_LAYOUT_UNITPRICE", "71"},
      {"凑整配置数据", "CFG_AMOUNT_ROUNDING_TYPE", "72"},
      {"凑整配置数据", "CFG_VOLUME_ROUNDING_TYPE", "73"},
      {"凑整配置数据", "AUX_JUST_STOP_ROUNDING_MODE", "74"},
      {"油品单价配置数据", "OP_VESK_UNIT_PRICE_PROD_1", "5253.54"},
      {"油品单价配置数据", "OP_VESK_UNIT_PRICE_PROD_2", "5051.52"},
      {"计量板软硬件版本信息", "CFG_MANUFACTURER_ID", "STU"},
      {"计量板软硬件版本信息", "CFG_CALCULATOR_SERIAL_NUMBER", "VWXYZ[\\]^_`a"},
      {"计量板软硬件版本信息", "CFG_SW_VERSION_APPLICATION", "bcdefghijklm"},
      {"计量板软硬件版本信息", "CFG_SW_CHECKSUM", "nopq"},
      {"计量板软硬件版本信息", "CFG_CAN_DEVICE_VERSION", "rstuvwxyz{|}"},
      {"计量板软硬件版本信息", "CFG_CAN_DEVICE_CHECKSUM", "9ABC"},
      {"其它配置", "CFG_ZERO_TRANS_THRES", "130"},
      {"其它配置", "CFG_NB_DELIVERY_MODES", "131"},
      {"其它配置", "PRODUCT_1_NAME", "84858687"},
      {"其它配置", "PRODUCT_2_NAME", "88899091"},
  };
}

Bytes CountingRecord() { return Bytes::Counting(139).Text(125, "9ABC"); }

}  // namespace

std::vector<LayoutSample> ConfigLayoutSamples() {
  return {
      {"ConfigCountingBytes", ViewKind::Config, CountingRecord(), ConfigCountingRows(), {}},
      // Bytes past the record are never read: 61 bytes of FF after it change nothing.
      {"ConfigLongerFileShowsItsFirst139Bytes", ViewKind::Config, CountingRecord().Then(Bytes(61, 0xFF)),
       ConfigCountingRows(), {}},
      {"ConfigAllZero",
       ViewKind::Config,
       Bytes(139),
       {},
       {{0, "数值", "0"},   // CFG_NB_PRODUCTS, little-endian
        {15, "数值", "0"},  // CFG_NOZZLE_PROD_EXTERNAL_1, packed BCD
        {22, "数值", "0"},  // CFG_TIME_MAX_AUTHORIZED, two bytes
        {31, "数值", "0.00"},  // CFG_PRESET_VOLUME_MIN, scaled BCD
        {44, "数值", "0.00"},  // OP_VESK_UNIT_PRICE_PROD_1
        {46, "数值", ""},      // CFG_MANUFACTURER_ID, text
        {47, "数值", ""},
        {55, "数值", "0"}}},  // PRODUCT_2_NAME, packed BCD
      // A zero record with the board's typical values at their offsets.
      {"ConfigTypicalValues",
       ViewKind::Config,
       Bytes(139)
           .At(28, {0x2C, 0x01})                    // CFG_TIME_MAX_AUTHORIZED 300 s
           .At(74, {0x07, 0x00, 0x65, 0x80})        // unit price 65.80; the first byte changes nothing
           .At(78, {0xFF, 0x00, 0x07, 0x50})        // unit price 7.50, first byte FF
           .At(46, {0x02, 0x00, 0x01, 0x00, 0x00})  // CFG_PRESET_VOLUME_MAX 100.00
           .Text(85, "VK25A0000137")                // a serial of twelve characters, no zero byte
           .At(131, {0x00, 0x00, 0x00, 0x92})       // PRODUCT_1_NAME is a number, not a text
           .At(135, {0x00, 0x0A, 0x0B, 0xFF}),      // nibbles above 9: 10, 11, 165
       {},
       {{22, "数值", "300"},
        {22, "字段", "CFG_TIME_MAX_AUTHORIZED"},
        {22, "类型", "时间参数配置数据"},
        {44, "数值", "65.80"},
        {45, "数值", "7.50"},
        {32, "数值", "100.00"},
        {47, "数值", "VK25A0000137"},
        {54, "数值", "92"},
        {55, "数值", "101265"}}},
      {"ConfigTextEndsAtItsFirstZeroByte",
       ViewKind::Config,
       Bytes(139).Text(85, "SN12").At(89, {0x00}).Text(90, "5678ABC").Text(97, "\xBC\xD3\xD3\xCD\xBB\xFA" "01"),
       {},
       {{47, "数值", "SN12"},  // the zero at the fifth position ends it
        {48, "数值", "加油机01"}}},  // GBK bytes shown as their characters
  };
}

}  // namespace vesk::testing_samples
