/*
 * Turns short lists of planned deliveries, faults and debug records into the raw bytes of history
 * files. Each builder zero-fills a buffer of whole records, then writes the planned fields at the
 * places the layout tables give, so fields it doesn't set stay zero. Tests may damage the returned
 * bytes before writing them to a folder.
 */
#pragma once
// A side's four histories written record by record through the layouts (the generator's field
// writer), in any order and with any damage, into a folder the timeline reads as a user's.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "debug_layout.h"
#include "fault_layout.h"
#include "field_writer.h"
#include "temp_folder.h"
#include "transaction_layout.h"

namespace vesk::timeline {

using samplegen::DateTime;

// The amount is written as given, not computed: the defaults agree, 10.00 at 7.50 making 75.00, so
// a test that changes volume or price and wants a consistent record sets the amount too.
struct PlannedDelivery {
  DateTime start;
  DateTime end;
  std::uint64_t product = 1;
  std::uint64_t volume = 1000;  // hundredths
  std::uint64_t price = 750;    // hundredths
  std::uint64_t amount = 7500;  // hundredths
};

struct PlannedFault {
  DateTime when;
  std::uint64_t event = 1201;
};

struct PlannedDebug {
  DateTime when;
  std::string text = "pump on";
};

// Record i starts at i times the record size, in list order without sorting, so a list out of time
// order makes a file out of time order.
inline std::vector<std::uint8_t> DeliveryBytes(const std::vector<PlannedDelivery>& deliveries) {
  std::vector<std::uint8_t> bytes(deliveries.size() * kTransactionRecordSize, 0);
  for (std::size_t i = 0; i < deliveries.size(); ++i) {
    const auto& d = deliveries[i];
    // A view into bytes, valid because the vector is never resized after its construction.
    std::span<std::uint8_t> r(bytes.data() + i * kTransactionRecordSize, kTransactionRecordSize);
    using samplegen::PutNumber;
    // Sequence numbers start at 1, while the record index the tests expect starts at 0.
    PutNumber(r, FieldNamed(kTransactionFields, "TR_GEN_SEQUENCE_NUMBER"), i + 1);
    // The nozzle takes the product's number, so product 2 is always delivered by nozzle 2.
    PutNumber(r, FieldNamed(kTransactionFields, "TR_LOGICAL_NOZZLE"), d.product);
    PutNumber(r, FieldNamed(kTransactionFields, "TR_PRODUCT_ID"), d.product);
    PutNumber(r, FieldNamed(kTransactionFields, "TR_VOLUME"), d.volume);
    PutNumber(r, FieldNamed(kTransactionFields, "TR_UNIT_PRICE"), d.price);
    PutNumber(r, FieldNamed(kTransactionFields, "TR_AMOUNT"), d.amount);
    samplegen::PutDateTime(r, FieldNamed(kTransactionFields, "START_DATETIME"), d.start);
    // The tests expect a delivery at its end time on the timeline, not its start.
    samplegen::PutDateTime(r, FieldNamed(kTransactionFields, "END_DATETIME"), d.end);
  }
  return bytes;
}

inline std::vector<std::uint8_t> FaultBytes(const std::vector<PlannedFault>& faults) {
  std::vector<std::uint8_t> bytes(faults.size() * kFaultRecordSize, 0);
  for (std::size_t i = 0; i < faults.size(); ++i) {
    std::span<std::uint8_t> r(bytes.data() + i * kFaultRecordSize, kFaultRecordSize);
    samplegen::PutNumber(r, FieldNamed(kFaultFields, "ERROR_GEN_SEQUENCE_NUMBER"), i + 1);
    // Every fault has class 1.
    samplegen::PutNumber(r, FieldNamed(kFaultFields, "ERROR_CLASS_ID"), 1);
    samplegen::PutNumber(r, FieldNamed(kFaultFields, "EVENT_ERR_ID"), faults[i].event);
    samplegen::PutDateTime(r, FieldNamed(kFaultFields, "DATE_TIME"), faults[i].when);
  }
  return bytes;
}

inline std::vector<std::uint8_t> DebugBytes(const std::vector<PlannedDebug>& records) {
  std::vector<std::uint8_t> bytes(records.size() * kDebugRecordSize, 0);
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::span<std::uint8_t> r(bytes.data() + i * kDebugRecordSize, kDebugRecordSize);
    samplegen::PutNumber(r, FieldNamed(kDebugFields, "DEBUG_SEQ_NB"), i + 1);
    samplegen::PutText(r, FieldNamed(kDebugFields, "FILE_NAME"), "main.c");
    // Line numbers rise from 10, so the first record reads main.c:10 and the second main.c:11.
    samplegen::PutNumber(r, FieldNamed(kDebugFields, "LINE_NB"), 10 + i);
    samplegen::PutText(r, FieldNamed(kDebugFields, "TEXT"), records[i].text);
    samplegen::PutDateTime(r, FieldNamed(kDebugFields, "DATE_TIME"), records[i].when);
  }
  return bytes;
}

// 2025-03-01 at the given time.
constexpr DateTime March1(int hour, int minute, int second = 0) { return {2025, 3, 1, hour, minute, second}; }

}  // namespace vesk::timeline
