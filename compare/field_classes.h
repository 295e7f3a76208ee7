#pragma once
// What kind of setting each configuration field is, in one table: a comparison of two visits says
// of every field that changed which class it is, and a metrological change is a finding. The
// table follows kConfigFields entry for entry, so a field added to the layout without a class
// breaks the build (and the README lists the table, with why each metrological field is one).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config_layout.h"

namespace vesk::compare {

enum class FieldClass : std::uint8_t {
  None,          // not a configuration or identification field (a totalizer, a record)
  Price,         // a unit price
  Identity,      // who made the board, which board, which software
  Metrological,  // changes how a volume is measured, rounded or shown
  Operational,   // timers, preset limits, numbering towards the console, …
};

// The class's word in the `class` column; empty for None.
constexpr std::string_view ClassName(FieldClass fieldClass) {
  switch (fieldClass) {
    case FieldClass::None: return "";
    case FieldClass::Price: return "price";
    case FieldClass::Identity: return "identity";
    case FieldClass::Metrological: return "metrological";
    case FieldClass::Operational: return "operational";
  }
  return "";
}

// The class in words, for a list a person reads.
struct ClassWords {
  std::string_view chinese;
  std::string_view english;
};
constexpr ClassWords ClassInWords(FieldClass fieldClass) {
  switch (fieldClass) {
    case FieldClass::None: return {"", ""};
    case FieldClass::Price: return {"单价", "price"};
    case FieldClass::Identity: return {"身份与软件", "identity and software"};
    case FieldClass::Metrological: return {"计量参数", "metrological"};
    case FieldClass::Operational: return {"运行参数", "operational"};
  }
  return {"", ""};
}

struct ConfigFieldClass {
  std::string_view field;
  FieldClass fieldClass;
};

// In the order of kConfigFields.
inline constexpr std::array<ConfigFieldClass, kConfigFields.size()> kConfigFieldClasses{{
    {"CFG_NB_PRODUCTS", FieldClass::Metrological},
    {"CFG_NB_METERS", FieldClass::Metrological},
    {"CFG_NB_FIPS", FieldClass::Metrological},
    {"CFG_NB_LOGICAL_NOZZLES", FieldClass::Metrological},
    {"CFG_HYDRAULIC_SETUP_ID", FieldClass::Metrological},
    {"CFG_PULSER_HIDE", FieldClass::Metrological},
    {"CFG_HOSE_EXPANSION_VOLUME", FieldClass::Metrological},
    {"CFG_HOSE_EXPANSION_TIME", FieldClass::Metrological},
    {"CFG_FIP_NB_PRODUCTS", FieldClass::Metrological},
    {"CFG_FIP_NB_METERS", FieldClass::Metrological},
    {"CFG_FIP_NB_LOGICAL_NOZZLES", FieldClass::Metrological},
    {"CFG_NOZZLE_PROD_INTERNAL_1", FieldClass::Metrological},
    {"CFG_NOZZLE_PROD_INTERNAL_2", FieldClass::Metrological},
    {"CFG_NB_DISPLAY_PER_FIP", FieldClass::Operational},
    {"CFG_NB_FUELLING_MODES", FieldClass::Operational},
    {"CFG_NOZZLE_PROD_EXTERNAL_1", FieldClass::Operational},
    {"CFG_NOZZLE_PROD_EXTERNAL_2", FieldClass::Operational},
    {"CFG_NOZZLE_NO_EXTERNAL_1", FieldClass::Operational},
    {"CFG_NOZZLE_NO_EXTERNAL_2", FieldClass::Operational},
    {"CFG_PRESET_VALVE_RESPONSE_NS", FieldClass::Operational},
    {"CFG_PRESET_VALVE_TYPE", FieldClass::Operational},
    {"CFG_PRESET_VALVE_RESPONSE_LOW", FieldClass::Operational},
    {"CFG_TIME_MAX_AUTHORIZED", FieldClass::Operational},
    {"CFG_TIME_MAX_NO_PROGRESS", FieldClass::Operational},
    {"CFG_TIME_INTER_DELIVERY", FieldClass::Operational},
    {"CFG_TIME_MAX_SUSPENDED", FieldClass::Operational},
    {"CFG_TIME_WAIT_SLOW_FLOW", FieldClass::Operational},
    {"CFG_TIME_SUBMERGED_VALVE_DELAY", FieldClass::Operational},
    {"CFG_TIME_MAX_DELIVERY", FieldClass::Operational},
    {"CFG_TIME_DISPLAY_ERROR", FieldClass::Operational},
    {"CFG_TIME_CHECK_BATTERY_TEST", FieldClass::Operational},
    {"CFG_PRESET_VOLUME_MIN", FieldClass::Operational},
    {"CFG_PRESET_VOLUME_MAX", FieldClass::Operational},
    {"CFG_PRESET_AMOUNT_MIN", FieldClass::Operational},
    {"CFG_PRESET_AMOUNT_MAX", FieldClass::Operational},
    {"CFG_VOLUME_LIMIT", FieldClass::Operational},
    {"CFG_TYPE_DISPLAY_TYPE", FieldClass::Metrological},
    {"AUX_IDLE_DISPLAY_MODE", FieldClass::Operational},
    {"CFG_DIGITS_LAYOUT_VOLUME", FieldClass::Metrological},
    {"CFG_DIGITS_LAYOUT_AMOUNT", FieldClass::Metrological},
    {"CFG_DIGITS_LAYOUT_UNITPRICE", FieldClass::Metrological},
    {"CFG_AMOUNT_ROUNDING_TYPE", FieldClass::Metrological},
    {"CFG_VOLUME_ROUNDING_TYPE", FieldClass::Metrological},
    {"AUX_JUST_STOP_ROUNDING_MODE", FieldClass::Metrological},
    {"OP_VESK_UNIT_PRICE_PROD_1", FieldClass::Price},
    {"OP_VESK_UNIT_PRICE_PROD_2", FieldClass::Price},
    {"CFG_MANUFACTURER_ID", FieldClass::Identity},
    {"CFG_CALCULATOR_SERIAL_NUMBER", FieldClass::Identity},
    {"CFG_SW_VERSION_APPLICATION", FieldClass::Identity},
    {"CFG_SW_CHECKSUM", FieldClass::Identity},
    {"CFG_CAN_DEVICE_VERSION", FieldClass::Identity},
    {"CFG_CAN_DEVICE_CHECKSUM", FieldClass::Identity},
    {"CFG_ZERO_TRANS_THRES", FieldClass::Metrological},
    {"CFG_NB_DELIVERY_MODES", FieldClass::Operational},
    {"PRODUCT_1_NAME", FieldClass::Operational},
    {"PRODUCT_2_NAME", FieldClass::Operational},
}};

namespace detail {
constexpr bool EveryConfigFieldHasItsClass() {
  for (std::size_t i = 0; i < kConfigFields.size(); ++i) {
    if (kConfigFieldClasses[i].field != kConfigFields[i].name) return false;
    if (kConfigFieldClasses[i].fieldClass == FieldClass::None) return false;
  }
  return true;
}
}  // namespace detail
// A field added to, moved in or renamed in the layout must be classed here, at its place.
static_assert(detail::EveryConfigFieldHasItsClass(), "kConfigFieldClasses must follow kConfigFields entry for entry");

// The class of the configuration field at `index` in kConfigFields.
constexpr FieldClass ConfigClassAt(std::size_t index) {
  return index < kConfigFieldClasses.size() ? kConfigFieldClasses[index].fieldClass : FieldClass::None;
}

}  // namespace vesk::compare
