#include <span>

#include "calculator_info_layout.h"
#include "config_layout.h"
#include "side_pair.h"

namespace vesk::compare {
namespace {

// A changed maker or serial number is another board; any other identity field is its software.
DifferenceCheck IdentityCheck(std::string_view field) {
  return field == "CFG_MANUFACTURER_ID" || field == "CFG_CALCULATOR_SERIAL_NUMBER" ? DifferenceCheck::BoardChanged
                                                                                   : DifferenceCheck::SoftwareChanged;
}

DifferenceCheck CheckOf(FieldClass fieldClass, std::string_view field) {
  switch (fieldClass) {
    case FieldClass::Identity: return IdentityCheck(field);
    case FieldClass::Metrological: return DifferenceCheck::MetrologicalChange;
    default: return DifferenceCheck::Change;
  }
}

// Every field of a one-record file whose value differs; a field either file cannot give a value
// for is left out. The rows are the table's fields in order (DecodeFieldTable).
void CompareOneRecordFile(const SidePair& pair, ViewKind kind, std::span<const FieldDef> fields,
                          FieldClass (*classOf)(std::size_t)) {
  const DumpFile* earlier = pair.earlierFile(kind);
  const DumpFile* later = pair.laterFile(kind);
  if (earlier == nullptr || later == nullptr) return;
  for (std::size_t row = 0; row < fields.size(); ++row) {
    const auto before = FieldValue(earlier->rows, row);
    const auto after = FieldValue(later->rows, row);
    if (!before || !after || *before == *after) continue;
    const FieldClass fieldClass = classOf(row);
    pair.Add(kind, std::nullopt, later->rows.sourceOffset(row), fields[row].name, fieldClass, std::string(*before),
             std::string(*after), CheckOf(fieldClass, fields[row].name));
  }
}

}  // namespace

void CompareFields(const SidePair& pair) {
  CompareOneRecordFile(pair, ViewKind::Config, kConfigFields, ConfigClassAt);
  CompareOneRecordFile(pair, ViewKind::CalculatorInfo, kCalculatorInfoFields,
                       [](std::size_t) { return FieldClass::Identity; });
}

}  // namespace vesk::compare
