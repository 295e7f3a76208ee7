/*
 * Builds the log files that hold a single record: the totalizer, the configuration and the
 * calculator information. Each builder starts from a zeroed buffer of the layout's record size,
 * wraps it in a Record and writes the fields through PutNumber and PutText, so a field that is not
 * named here stays zero bytes. The totalizer is taken from a History, while the other two take the
 * board's identity and share PutIdentity, which keeps their identity texts equal when both get the
 * same BoardIdentity.
 */
#include <string_view>

#include "calculator_info_layout.h"
#include "config_layout.h"
#include "field_writer.h"
#include "side_files.h"
#include "totalizer_layout.h"

namespace vesk::samplegen {
namespace {

// The board's identity texts, which the configuration and the identification records both carry
// under the same field names.
template <const auto& Table>
void PutIdentity(Record r, const BoardIdentity& id) {
  // Table is a template parameter and not a function argument, so that it remains a constant here
  // and the names can be looked up while compiling. Both layouts must hold all six names.
  PutText(r, FieldNamed(Table, "CFG_MANUFACTURER_ID"), id.manufacturer);
  PutText(r, FieldNamed(Table, "CFG_CALCULATOR_SERIAL_NUMBER"), id.serial);
  PutText(r, FieldNamed(Table, "CFG_SW_VERSION_APPLICATION"), id.software);
  PutText(r, FieldNamed(Table, "CFG_SW_CHECKSUM"), id.softwareChecksum);
  PutText(r, FieldNamed(Table, "CFG_CAN_DEVICE_VERSION"), id.canVersion);
  PutText(r, FieldNamed(Table, "CFG_CAN_DEVICE_CHECKSUM"), id.canChecksum);
}

// A configuration field named in a table of values, placed while compiling like every other
// field the generator writes: a name the layout does not hold breaks the build. Implicit, so the
// table names its fields as plain strings.
struct ConfigField {
  consteval ConfigField(const char* name) : layout(FieldNamed(kConfigFields, name)) {}
  FieldDef layout;
};

struct ConfigNumber {
  ConfigField field;
  std::uint64_t value;
};

}  // namespace

std::vector<std::uint8_t> MakeTotalizer(const History& h, int fip) {
  static constexpr auto& T = kTotalizerFields;
  std::vector<std::uint8_t> bytes(kTotalizerRecordSize, 0);
  const Record r(bytes);
  const Totals all = h.totals.All();
  // The mask keeps the low 16 bits, so update 65,537 is written as 1.
  PutNumber(r, FieldNamed(T, "TOT_GEN_SEQ_NB"), h.totals.updates & 0xFFFF);
  PutNumber(r, FieldNamed(T, "TOT_FIP_NUMBER"), static_cast<std::uint64_t>(fip));
  PutNumber(r, FieldNamed(T, "TOT_LOGICAL_NOZZLE_NUMBER"), static_cast<std::uint64_t>(h.lastNozzle));
  // The nozzle's number serves as the product's too: MakeConfig gives nozzle 1 product 1 and
  // nozzle 2 product 2, and the two must stay in step.
  PutNumber(r, FieldNamed(T, "TOT_PRODUCT_ID"), static_cast<std::uint64_t>(h.lastNozzle));
  PutText(r, FieldNamed(T, "TOT_DELIVERY_MODE"), std::string_view(&h.lastDeliveryMode, 1));
  PutNumber(r, FieldNamed(T, "TOT_VOLUME"), all.volume);
  PutNumber(r, FieldNamed(T, "TOT_AMOUNT"), all.amount);
  PutNumber(r, FieldNamed(T, "TOT_LAST_TRANSACTION_NB"), h.lastGenSeq);
  // The count keeps four decimal digits and starts again at 0: 12,345 deliveries are written as
  // 2345, and 10,000 as 0.
  PutNumber(r, FieldNamed(T, "TOT_NB_OF_TRANSACTIONS"), h.totals.deliveries % 10000);
  PutNumber(r, FieldNamed(T, "TOT_LEAK_VOLUME"), h.totals.leak.volume);
  PutNumber(r, FieldNamed(T, "TOT_IDLE_VOLUME"), h.totals.idle.volume);
  PutNumber(r, FieldNamed(T, "TOT_ONLINE_VOLUME"), h.totals.online.volume);
  PutNumber(r, FieldNamed(T, "TOT_ONLINE_AMOUNT"), h.totals.online.amount);
  PutNumber(r, FieldNamed(T, "TOT_OFFLINE_VOLUME"), h.totals.offline.volume);
  PutNumber(r, FieldNamed(T, "TOT_OFFLINE_AMOUNT"), h.totals.offline.amount);
  return bytes;
}

// fip counts from 1, because the external nozzle numbers are 2 * side - 1 and 2 * side: side 1
// gets 1 and 2, side 2 gets 3 and 4, together the four of CFG_NB_LOGICAL_NOZZLES. visit changes
// CFG_TIME_MAX_AUTHORIZED alone, within 300 to 1299; visit 7 gives 307, and visit 1000 gives 300
// again, the same as visit 0.
std::vector<std::uint8_t> MakeConfig(const BoardIdentity& id, const Prices& prices, int fip, std::size_t visit) {
  std::vector<std::uint8_t> bytes(kConfigRecordSize, 0);
  const Record r(bytes);
  const auto side = static_cast<std::uint64_t>(fip);
  const ConfigNumber numbers[] = {
      {"CFG_NB_PRODUCTS", 2}, {"CFG_NB_METERS", 2}, {"CFG_NB_FIPS", 2}, {"CFG_NB_LOGICAL_NOZZLES", 4},
      {"CFG_HYDRAULIC_SETUP_ID", 3}, {"CFG_PULSER_HIDE", 0}, {"CFG_HOSE_EXPANSION_VOLUME", 5},
      {"CFG_HOSE_EXPANSION_TIME", 3}, {"CFG_FIP_NB_PRODUCTS", 2}, {"CFG_FIP_NB_METERS", 2},
      {"CFG_FIP_NB_LOGICAL_NOZZLES", 2}, {"CFG_NOZZLE_PROD_INTERNAL_1", 1}, {"CFG_NOZZLE_PROD_INTERNAL_2", 2},
      {"CFG_NB_DISPLAY_PER_FIP", 1}, {"CFG_NB_FUELLING_MODES", 2}, {"CFG_NOZZLE_PROD_EXTERNAL_1", 1000 + kProductCodes[0]},
      {"CFG_NOZZLE_PROD_EXTERNAL_2", 1000 + kProductCodes[1]}, {"CFG_NOZZLE_NO_EXTERNAL_1", 2 * side - 1},
      {"CFG_NOZZLE_NO_EXTERNAL_2", 2 * side}, {"CFG_PRESET_VALVE_RESPONSE_NS", 12}, {"CFG_PRESET_VALVE_TYPE", 1},
      {"CFG_PRESET_VALVE_RESPONSE_LOW", 8}, {"CFG_TIME_MAX_AUTHORIZED", 300 + visit % 1000}, {"CFG_TIME_MAX_NO_PROGRESS", 120},
      {"CFG_TIME_INTER_DELIVERY", 5}, {"CFG_TIME_MAX_SUSPENDED", 600}, {"CFG_TIME_WAIT_SLOW_FLOW", 3},
      {"CFG_TIME_SUBMERGED_VALVE_DELAY", 2}, {"CFG_TIME_MAX_DELIVERY", 900}, {"CFG_TIME_DISPLAY_ERROR", 10},
      {"CFG_TIME_CHECK_BATTERY_TEST", 24}, {"CFG_PRESET_VOLUME_MIN", 100}, {"CFG_PRESET_VOLUME_MAX", 99000},
      {"CFG_PRESET_AMOUNT_MIN", 100}, {"CFG_PRESET_AMOUNT_MAX", 999900}, {"CFG_VOLUME_LIMIT", 99900},
      {"CFG_TYPE_DISPLAY_TYPE", 2}, {"AUX_IDLE_DISPLAY_MODE", 1}, {"CFG_DIGITS_LAYOUT_VOLUME", 2},
      {"CFG_DIGITS_LAYOUT_AMOUNT", 2}, {"CFG_DIGITS_LAYOUT_UNITPRICE", 2}, {"CFG_AMOUNT_ROUNDING_TYPE", 0},
      {"CFG_VOLUME_ROUNDING_TYPE", 0}, {"AUX_JUST_STOP_ROUNDING_MODE", 1},
      {"OP_VESK_UNIT_PRICE_PROD_1", prices.fen[0]}, {"OP_VESK_UNIT_PRICE_PROD_2", prices.fen[1]},
      {"CFG_ZERO_TRANS_THRES", 3}, {"CFG_NB_DELIVERY_MODES", 3}, {"PRODUCT_1_NAME", kProductCodes[0]},
      {"PRODUCT_2_NAME", kProductCodes[1]},
  };
  for (const auto& number : numbers) PutNumber(r, number.field.layout, number.value);
  PutIdentity<kConfigFields>(r, id);
  return bytes;
}

// Nothing but the identity texts is filled in. Pass the BoardIdentity that went to MakeConfig for
// the same dump, or the two files describe different boards.
std::vector<std::uint8_t> MakeCalculatorInfo(const BoardIdentity& id) {
  std::vector<std::uint8_t> bytes(kCalculatorInfoRecordSize, 0);
  const Record r(bytes);
  PutIdentity<kCalculatorInfoFields>(r, id);
  return bytes;
}

}  // namespace vesk::samplegen
