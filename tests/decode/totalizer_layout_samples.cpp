// Samples of the 66-byte totalizer record (total_X.bin): 15 rows of name and value.
#include "layout_samples.h"

namespace vesk::testing_samples {
namespace {

// Every row of the counting record (byte i holds i + 1), worked out from the offsets and kinds of
// the record description with a short script, independently of the decoders.
std::vector<std::vector<std::string>> TotalizerCountingRows() {
  return {
      {"TOT_GEN_SEQ_NB", "513"},
      {"TOT_FIP_NUMBER", "3"},
      {"TOT_LOGICAL_NOZZLE_NUMBER", "4"},
      {"TOT_PRODUCT_ID", "5"},
      {"TOT_DELIVERY_MODE", "\x06"},
      {"TOT_VOLUME", "809101112.13"},
      {"TOT_AMOUNT", "1510111213.14"},
      {"TOT_LAST_TRANSACTION_NB", "1516"},
      {"TOT_NB_OF_TRANSACTIONS", "1718"},
      {"TOT_LEAK_VOLUME", "2021222324.25"},
      {"TOT_IDLE_VOLUME", "2122232425.26"},
      {"TOT_ONLINE_VOLUME", "2829303132.33"},
      {"TOT_ONLINE_AMOUNT", "3530313233.34"},
      {"TOT_OFFLINE_VOLUME", "3637383940.41"},
      {"TOT_OFFLINE_AMOUNT", "4344454041.42"},
  };
}

}  // namespace

std::vector<LayoutSample> TotalizerLayoutSamples() {
  return {
      {"TotalizerCountingBytes", ViewKind::Totalizer, Bytes::Counting(66), TotalizerCountingRows(), {}},
      {"TotalizerLongerFileShowsItsFirst66Bytes", ViewKind::Totalizer, Bytes::Counting(66).Then(Bytes(100, 0x99)),
       TotalizerCountingRows(), {}},
      {"TotalizerTypicalValues",
       ViewKind::Totalizer,
       Bytes(66)
           .At(0, {0x01, 0x02})                                  // TOT_GEN_SEQ_NB: 1 + 2 * 256
           .At(6, {0x99, 0x00, 0x00, 0x00, 0x12, 0x34, 0x56})    // TOT_VOLUME, first byte skipped
           .At(13, {0x00, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99})   // TOT_AMOUNT, the twelve-digit maximum
           .At(20, {0x12, 0x34}),                                // TOT_LAST_TRANSACTION_NB
       {},
       {{0, "数值", "513"},
        {4, "数值", ""},  // TOT_DELIVERY_MODE byte 0
        {5, "数值", "1234.56"},
        {6, "数值", "9999999999.99"},
        {7, "数值", "1234"},
        {14, "字段", "TOT_OFFLINE_AMOUNT"}}},
  };
}

}  // namespace vesk::testing_samples
