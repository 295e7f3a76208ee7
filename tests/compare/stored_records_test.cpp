// Records both dumps hold (the same number at the same second) must be the same bytes: each field
// that differs is named with both values, bytes no field shows by where they lie, and a flagged
// value takes no part.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "fault_layout.h"
#include "visit_fixture.h"

namespace vesk::compare {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The stored-record lines of two visits holding the same deliveries 1 … 4, after `alter` changed
// the later dump's bytes (the later holds them from delivery 2 on).
std::vector<std::string> AlteredLines(const std::function<void(std::vector<std::uint8_t>&)>& alter) {
  PlannedVisit earlier, later;
  earlier.trans = {{1, 0}, {2, 1}, {3, 2}, {4, 3}};
  later.trans = {{2, 1}, {3, 2}, {4, 3}};
  later.totals = earlier.totals;
  earlier.Build();
  later.Build();
  alter(later.transBytes);
  std::vector<Dump> dumps;
  dumps.push_back(earlier.ToDump("earlier"));
  dumps.push_back(later.ToDump("later"));
  std::vector<std::string> lines;
  for (const auto& d : CompareDumps(std::move(dumps), AsGiven()).differences) {
    if (d.kind == ViewKind::Transactions) lines.push_back(Line(d));
  }
  return lines;
}

std::uint8_t& ByteOf(std::vector<std::uint8_t>& bytes, std::size_t record, std::string_view field, std::size_t at = 0) {
  return bytes[record * kTransactionRecordSize + FieldAt(kTransactionFields, field).offset + at];
}

TEST(StoredRecords, TheSameRecordsGiveNothing) {
  EXPECT_THAT(AlteredLines([](auto&) {}), IsEmpty());
}

TEST(StoredRecords, EachAlteredFieldIsNamedWithBothValuesAtTheLaterRecord) {
  const auto lines = AlteredLines([](std::vector<std::uint8_t>& bytes) {
    samplegen::PutNumber(std::span(bytes).subspan(1 * kTransactionRecordSize, kTransactionRecordSize),
                         FieldNamed(kTransactionFields, "TR_AMOUNT"), 7000);
    samplegen::PutNumber(std::span(bytes).subspan(1 * kTransactionRecordSize, kTransactionRecordSize),
                         FieldNamed(kTransactionFields, "TR_VOLUME"), 900);
  });
  EXPECT_THAT(lines, ElementsAre("trans 1 TR_AMOUNT 80.00 70.00 altered-record",
                                 "trans 1 TR_VOLUME 10.00 9.00 altered-record"));
}

TEST(StoredRecords, BytesNoCellShowsAreComparedToo) {
  // A scaled number's first byte (the cell shows the digits after it), and the bytes past the
  // last field.
  const auto lines = AlteredLines([](std::vector<std::uint8_t>& bytes) {
    ByteOf(bytes, 0, "TR_AMOUNT") = 0x07;
    bytes[0 * kTransactionRecordSize + 120] = 0x5A;
  });
  EXPECT_THAT(lines, ElementsAre("trans 0 TR_AMOUNT 02 00 00 80 00 07 00 00 80 00 altered-record",
                                 "trans 0 bytes 110-129 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                 "00 00 00 00 00 00 00 00 00 00 5A 00 00 00 00 00 00 00 00 00 altered-record"));
}

TEST(StoredRecords, AFlaggedValueTakesNoPartAndARecordWithoutItsKeyIsNotMatched) {
  const auto lines = AlteredLines([](std::vector<std::uint8_t>& bytes) {
    ByteOf(bytes, 0, "TR_AMOUNT", 2) = 0xA0;            // bad digits: no value to compare
    ByteOf(bytes, 1, "END_DATETIME", 1) = 0x13;         // month 13: delivery 3 is no longer found
    ByteOf(bytes, 1, "TR_VOLUME", 2) = 0x55;            // … so this goes unseen
    ByteOf(bytes, 2, "TR_GEN_SEQUENCE_NUMBER", 1) = 0x05;  // another number: no record of the earlier
  });
  EXPECT_THAT(lines, IsEmpty());
}

TEST(StoredRecords, FaultRecordsAreMatchedByTheirNumberAndDateTime) {
  std::vector<std::uint8_t> earlierFaults(2 * kFaultRecordSize, 0), laterFaults;
  for (std::size_t i = 0; i < 2; ++i) {
    std::span<std::uint8_t> r(earlierFaults.data() + i * kFaultRecordSize, kFaultRecordSize);
    samplegen::PutNumber(r, FieldNamed(kFaultFields, "ERROR_GEN_SEQUENCE_NUMBER"), 40 + i);
    samplegen::PutNumber(r, FieldNamed(kFaultFields, "DETAIL_ID"), 7);
    samplegen::PutDateTime(r, FieldNamed(kFaultFields, "DATE_TIME"), {2025, 3, 1, 11, static_cast<int>(i), 0});
  }
  // The later dump holds fault 41 alone, its detail changed.
  laterFaults.assign(earlierFaults.begin() + kFaultRecordSize, earlierFaults.end());
  samplegen::PutNumber(laterFaults, FieldNamed(kFaultFields, "DETAIL_ID"), 9);
  std::vector<Dump> dumps(2);
  dumps[0].SetFile("A", ViewKind::Faults, ByteSpan(earlierFaults.data(), earlierFaults.size()));
  dumps[1].SetFile("A", ViewKind::Faults, ByteSpan(laterFaults.data(), laterFaults.size()));
  EXPECT_THAT(Lines(CompareDumps(std::move(dumps), AsGiven()).differences),
              ElementsAre("error 0 DETAIL_ID 7 9 altered-record"));
}

}  // namespace
}  // namespace vesk::compare
