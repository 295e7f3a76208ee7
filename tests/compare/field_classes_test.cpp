// The configuration and identification files: a field that changed is listed with its class, and
// what it means decides the check (another board, other software, a metrological setting, or only
// a change). A flagged value is none: it is compared with nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "calculator_info_layout.h"
#include "config_layout.h"
#include "visit_fixture.h"

namespace vesk::compare {
namespace {

struct FieldCase {
  ViewKind kind;
  std::string_view field;
  const char* line;  // the difference, "" for none
};

// Both dumps hold a file of the kind with one other field set; the later one's field is set to 1 (a number) or "X"
// (a text), or given a digit above 9 when `flag`.
std::vector<std::string> ChangedFieldLines(ViewKind kind, std::string_view field, bool flag) {
  const bool config = kind == ViewKind::Config;
  const std::size_t size = config ? kConfigRecordSize : kCalculatorInfoRecordSize;
  const FieldDef& def = config ? FieldAt(kConfigFields, field) : FieldAt(kCalculatorInfoFields, field);
  std::vector<std::uint8_t> earlier(size, 0), later(size, 0);
  // An all-zero file is an erased one, which holds no value: both hold another field.
  const auto fields = config ? std::span<const FieldDef>(kConfigFields) : std::span<const FieldDef>(kCalculatorInfoFields);
  const FieldDef& other = fields[fields[0].name == field ? 1 : 0];
  for (auto* file : {&earlier, &later}) {
    if (other.encoding == CellEncoding::Text) {
      samplegen::PutText(*file, other, "V");
    } else {
      samplegen::PutNumber(*file, other, 2);
    }
  }
  if (flag) {
    later[def.offset] = 0xAA;
  } else if (def.encoding == CellEncoding::Text) {
    samplegen::PutText(later, def, "X");
  } else {
    samplegen::PutNumber(later, def, 1);
  }
  std::vector<Dump> dumps(2);
  dumps[0].SetFile("B", kind, ByteSpan(earlier.data(), earlier.size()));
  dumps[1].SetFile("B", kind, ByteSpan(later.data(), later.size()));
  std::vector<std::string> lines;
  for (const auto& d : CompareDumps(std::move(dumps), AsGiven()).differences) {
    lines.push_back(Line(d) + " " + std::string(ClassName(d.fieldClass)) + " " + std::string(d.side));
  }
  return lines;
}

TEST(FieldClasses, AChangedFieldIsListedWithItsClassAndWhatItMeans) {
  const FieldCase cases[] = {
      {ViewKind::Config, "OP_VESK_UNIT_PRICE_PROD_2", "config - OP_VESK_UNIT_PRICE_PROD_2 0.00 0.01 change price B"},
      {ViewKind::Config, "CFG_TIME_MAX_DELIVERY", "config - CFG_TIME_MAX_DELIVERY 0 1 change operational B"},
      {ViewKind::Config, "CFG_PULSER_HIDE", "config - CFG_PULSER_HIDE 0 1 metrological-change metrological B"},
      {ViewKind::Config, "CFG_VOLUME_ROUNDING_TYPE",
       "config - CFG_VOLUME_ROUNDING_TYPE 0 1 metrological-change metrological B"},
      {ViewKind::Config, "CFG_CALCULATOR_SERIAL_NUMBER",
       "config - CFG_CALCULATOR_SERIAL_NUMBER  X board-changed identity B"},
      {ViewKind::Config, "CFG_CAN_DEVICE_CHECKSUM", "config - CFG_CAN_DEVICE_CHECKSUM  X software-changed identity B"},
      {ViewKind::CalculatorInfo, "CFG_MANUFACTURER_ID", "info - CFG_MANUFACTURER_ID  X board-changed identity B"},
      {ViewKind::CalculatorInfo, "CFG_SW_VERSION_APPLICATION",
       "info - CFG_SW_VERSION_APPLICATION  X software-changed identity B"},
  };
  for (const FieldCase& c : cases) {
    EXPECT_THAT(ChangedFieldLines(c.kind, c.field, false), ::testing::ElementsAre(c.line)) << c.field;
  }
}

TEST(FieldClasses, AFlaggedValueIsComparedWithNothing) {
  for (const std::string_view field : {"CFG_NOZZLE_PROD_EXTERNAL_1", "PRODUCT_2_NAME", "OP_VESK_UNIT_PRICE_PROD_1"}) {
    EXPECT_THAT(ChangedFieldLines(ViewKind::Config, field, true), ::testing::IsEmpty()) << field;
  }
}

TEST(FieldClasses, EveryMetrologicalFieldIsAFindingAndNoOtherIs) {
  for (std::size_t i = 0; i < kConfigFields.size(); ++i) {
    const auto lines = ChangedFieldLines(ViewKind::Config, kConfigFields[i].name, false);
    ASSERT_EQ(lines.size(), 1u) << kConfigFields[i].name;
    const bool metrological = ConfigClassAt(i) == FieldClass::Metrological;
    EXPECT_EQ(lines[0].find("metrological-change") != std::string::npos, metrological) << lines[0];
  }
}

}  // namespace
}  // namespace vesk::compare
