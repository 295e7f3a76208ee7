// Samples of the 130-byte debug record (debug_X.bin).
#include "layout_samples.h"

namespace vesk::testing_samples {
namespace {

constexpr std::string_view kForty = "src/hydraulics/valve_sequence_control2.c";      // 40 bytes
constexpr std::string_view kSixty = "REG DUMP 0123456789ABCDEF 0123456789ABCDEF 0123456789ABCDEF!"; // 60 bytes
static_assert(kForty.size() == 40 && kSixty.size() == 60);

}  // namespace

std::vector<LayoutSample> DebugLayoutSamples() {
  return {
      {"DebugTypicalRecord",
       ViewKind::Debug,
       Bytes(130)
           .At(0, {0x12, 0x34})
           .Text(2, "src/main.c")
           .At(42, {0x2C, 0x01})                                   // LINE_NB little-endian: 300
           .At(44, {0xFF})                                         // UTN 255
           .Text(45, "\xCD\xA8\xD1\xB6\xB3\xAC\xCA\xB1 3")         // "通讯超时 3" in GBK
           .At(105, {0x20, 0x25, 0x03, 0x07, 0x08, 0x09, 0x10})
           .At(112, {0xFF, 0xFF, 0xFF, 0xFF}),                     // the unread 18 bytes
       {{"1234", "src/main.c", "300", "255", "通讯超时 3", "2025-03-07 08:09:10"}},
       {}},
      // Texts that fill their fields have no terminating zero: they end at the field's end, not at
      // the next field's bytes (LINE_NB 01 00 right after FILE_NAME, the date right after TEXT).
      {"DebugTextsFillingTheirFields",
       ViewKind::Debug,
       Bytes(130).Text(2, kForty).At(42, {0x01, 0x00}).Text(45, kSixty).At(105, {0x20, 0x25, 0x12, 0x31, 0x23, 0x59, 0x59}),
       {{"0", std::string(kForty), "1", "0", std::string(kSixty), "2025-12-31 23:59:59"}},
       {}},
  };
}

}  // namespace vesk::testing_samples
