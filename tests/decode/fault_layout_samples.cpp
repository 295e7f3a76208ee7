// Samples of the 64-byte fault record (err_record_X.bin).
#include "layout_samples.h"

namespace vesk::testing_samples {

std::vector<LayoutSample> FaultLayoutSamples() {
  return {
      // Byte i holds i + 1; cells worked out by hand from the record description. The date-time
      // bytes 0D 0E 0F 10 11 12 13 give the digits "d0e0f10111213" (thirteen: the leading 0 goes),
      // cut at fixed character positions.
      {"FaultCountingBytes",
       ViewKind::Faults,
       Bytes::Counting(64),
       {{"102", "304", "5", "6", "708", "910", "1112", "d0e0-f1-01 11:21:3", "20"}},
       {}},
      {"FaultTwoRecords",
       ViewKind::Faults,
       Bytes(64)
           .At(0, {0x12, 0x34})
           .At(4, {0x10, 0x10})  // ERROR_FIP_NUMBER is binary (16), ERROR_CLASS_ID is BCD (10)
           .At(12, {0x20, 0x24, 0x01, 0x31, 0x23, 0x59, 0x58, 0x10})  // then ERROR_PRODUCT_ID, binary
           .At(20, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})  // the unread 44 bytes may hold anything
           .Then(Bytes(64, 0xEE).At(0, {0x00, 0x07}).At(12, {0, 0, 0, 0, 0, 0, 0})),
       {},
       {{0, "ERROR_GEN_SEQUENCE_NUMBER", "1234"},
        {0, "ERROR_FIP_NUMBER", "16"},
        {0, "ERROR_CLASS_ID", "10"},
        {0, "DATE_TIME", "2024-01-31 23:59:58"},
        {0, "ERROR_PRODUCT_ID", "16"},
        {1, "ERROR_GEN_SEQUENCE_NUMBER", "7"},
        {1, "MODULE_ID", "15554"},  // EE EE: pair value 154 each, 154 * 100 + 154
        {1, "DATE_TIME", ""}}},
  };
}

}  // namespace vesk::testing_samples
