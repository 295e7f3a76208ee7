// Samples of the 47-byte identification record (calcu_info_X.bin): six text rows.
#include "layout_samples.h"

namespace vesk::testing_samples {
namespace {

// Maker "ABC" (0-2), a twelve-character serial with no zero byte (3-14), an eight-character
// version followed by zeros (15-26), an empty checksum (27-30: first byte 0), a CAN version with
// GBK text (31-42) and a checksum filling its four bytes (43-46).
Bytes Record() {
  return Bytes(47)
      .Text(0, "ABC")
      .Text(3, "SN1234567890")
      .Text(15, "V1.0.4.1")
      .At(27, {0x00, 0x41, 0x42, 0x43})
      .Text(31, "CAN\xD6\xD0\xCE\xC4")  // "CAN中文" in GBK
      .Text(43, "3FA9");
}

std::vector<std::vector<std::string>> Rows() {
  return {{"CFG_MANUFACTURER_ID", "ABC"},       {"CFG_CALCULATOR_SERIAL_NUMBER", "SN1234567890"},
          {"CFG_SW_VERSION_APPLICATION", "V1.0.4.1"}, {"CFG_SW_CHECKSUM", ""},
          {"CFG_CAN_DEVICE_VERSION", "CAN中文"},  {"CFG_CAN_DEVICE_CHECKSUM", "3FA9"}};
}

}  // namespace

std::vector<LayoutSample> CalculatorInfoLayoutSamples() {
  return {
      {"CalculatorInfoTexts", ViewKind::CalculatorInfo, Record(), Rows(), {}},
      {"CalculatorInfoLongerFileShowsItsFirst47Bytes", ViewKind::CalculatorInfo, Record().Then(Bytes(20, 'x')), Rows(),
       {}},
  };
}

}  // namespace vesk::testing_samples
