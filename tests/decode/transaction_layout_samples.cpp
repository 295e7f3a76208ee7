// Samples of the 130-byte transaction record (trans_record_X.bin and standalone_trans_X.bin).
#include "layout_samples.h"

namespace vesk::testing_samples {
namespace {

// The 31 cells of the counting record (byte i holds i + 1), worked out from the offsets and
// encodings of the record description with a short script, independently of the decoders. The
// date-times hold nibbles above 9, which show as hexadecimal letters.
std::vector<std::string> CountingRow() {
  return {"1",          "2",          "304",           "506",        "7",          "8",
          "101112.13",  "151011.12",  "1415.16",       "23",         "24",         "0x1B1A19",
          "28",         "24.25",      " ",             "22.23",      "252627.28",  "303132.33",
          "353031.32",  "343536.37",  "394041.42",     "444540.41",  "434445.46",  "4748-49-4a 4b:4c:4d",
          "4e4f-50-51 52:53:54",      "85",            "575859.60",  "626364.65",  "60",
          "6263646566.67",            "6970717273.74"};
}

// The record description's own examples, on one zero record: each value sits at its offset and
// every scaled field's skipped first byte is set to 55 to show it changes nothing.
Bytes Typical() {
  return Bytes(130)
      .At(0, {0xFF})                                // CFG_NB_HISTORIC_TRANSACTIONS 255
      .At(2, {0x12, 0x34})                          // TR_GEN_SEQUENCE_NUMBER 1234
      .At(4, {0x0A, 0x0B})                          // TR_FIP_SEQUENCE_NUMBER, nibbles above 9: 1011
      .At(8, {0x55, 0x00, 0x00, 0x12, 0x34})        // TR_AMOUNT 12.34
      .At(18, {0x55, 0x00, 0x07, 0x50})             // TR_UNIT_PRICE 7.50
      .At(24, {0x01, 0x02, 0x03})                   // TR_SECURITY_CHECKSUM little-endian
      .At(28, {0x55, 0x40, 0x00})                   // TR_MAX_FLOW 40.00
      .At(31, {0x41})                               // TR_DELIVERY_MODE "A"
      .At(77, {0x20, 0x16, 0x05, 0x12, 0x13, 0x45, 0x01})  // END_DATETIME; START_DATETIME stays zero
      .At(95, {0x12})                               // TR_PRESET_ORIGIN, packed BCD
      .At(96, {0x55, 0x00, 0x00, 0x00, 0x12, 0x34, 0x56})  // TOT_VOLUME 1234.56
      .At(110, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});  // unread tail
}

// A second record for the two-record file: the other halves of the examples.
Bytes Second() {
  return Bytes(130)
      .At(2, {0x00, 0x07})                                 // TR_GEN_SEQUENCE_NUMBER 7
      .At(24, {0xAB, 0x00, 0x00})                          // TR_SECURITY_CHECKSUM 0x0000AB
      .At(70, {0x20, 0x16, 0x01, 0x01, 0x00, 0x00, 0x00})  // START_DATETIME; END_DATETIME all zero
      .At(103, {0x00, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99});  // TOT_AMOUNT, the twelve-digit maximum
}

}  // namespace

std::vector<LayoutSample> TransactionLayoutSamples() {
  return {
      {"TransactionCountingBytes", ViewKind::Transactions, Bytes::Counting(130), {CountingRow()}, {}},
      // The offline file has the same record.
      {"OfflineCountingBytes", ViewKind::Offline, Bytes::Counting(130), {CountingRow()}, {}},
      {"TransactionTwoRecordsInFileOrder",
       ViewKind::Transactions,
       Typical().Then(Second()),
       {},
       {{0, "CFG_NB_HISTORIC_TRANSACTIONS", "255"},
        {0, "TR_GEN_SEQUENCE_NUMBER", "1234"},
        {0, "TR_FIP_SEQUENCE_NUMBER", "1011"},
        {0, "TR_AMOUNT", "12.34"},
        {0, "TR_VOLUME", "0.00"},
        {0, "TR_UNIT_PRICE", "7.50"},
        {0, "TR_SECURITY_CHECKSUM", "0x030201"},
        {0, "TR_MAX_FLOW", "40.00"},
        {0, "TR_DELIVERY_MODE", "A"},
        {0, "START_DATETIME", ""},
        {0, "END_DATETIME", "2016-05-12 13:45:01"},
        {0, "TR_PRESET_ORIGIN", "12"},
        {0, "TOT_VOLUME", "1234.56"},
        {0, "TOT_AMOUNT", "0.00"},
        {1, "TR_GEN_SEQUENCE_NUMBER", "7"},
        {1, "TR_SECURITY_CHECKSUM", "0x0000AB"},
        {1, "TR_DELIVERY_MODE", ""},
        {1, "START_DATETIME", "2016-01-01 00:00:00"},
        {1, "END_DATETIME", ""},
        {1, "TOT_AMOUNT", "9999999999.99"}}},
  };
}

}  // namespace vesk::testing_samples
