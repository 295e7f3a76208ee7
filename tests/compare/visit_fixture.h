#pragma once
// Two small dumps of one side built field by field through the layouts (the generator's field
// writer) and decoded through the one decode path, for the comparison's rules: a rule's case shows
// in a handful of records.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "compare_dumps.h"
#include "field_writer.h"
#include "totalizer_layout.h"
#include "transaction_layout.h"

namespace vesk::compare {

// The field of a name known only when the test runs.
inline const FieldDef& FieldAt(std::span<const FieldDef> fields, std::string_view name) {
  for (const auto& field : fields) {
    if (field.name == name) return field;
  }
  ADD_FAILURE() << "no field " << name;
  return fields.front();
}

// One delivery; volume and amount in hundredths. END_DATETIME is 2025-03-01 10:<minute>:00.
struct PlannedDelivery {
  std::uint64_t number;
  int minute;
  std::uint64_t volume = 1000, amount = 8000;
};

inline std::vector<std::uint8_t> DeliveryRecords(const std::vector<PlannedDelivery>& deliveries) {
  std::vector<std::uint8_t> bytes(deliveries.size() * kTransactionRecordSize, 0);
  for (std::size_t i = 0; i < deliveries.size(); ++i) {
    const auto& d = deliveries[i];
    std::span<std::uint8_t> r(bytes.data() + i * kTransactionRecordSize, kTransactionRecordSize);
    using samplegen::PutNumber;
    PutNumber(r, FieldNamed(kTransactionFields, "TR_GEN_SEQUENCE_NUMBER"), d.number);
    PutNumber(r, FieldNamed(kTransactionFields, "TR_AMOUNT"), d.amount);
    PutNumber(r, FieldNamed(kTransactionFields, "TR_VOLUME"), d.volume);
    PutNumber(r, FieldNamed(kTransactionFields, "TR_UNIT_PRICE"), 800);
    samplegen::PutDateTime(r, FieldNamed(kTransactionFields, "START_DATETIME"), {2025, 3, 1, 9, d.minute, 0});
    samplegen::PutDateTime(r, FieldNamed(kTransactionFields, "END_DATETIME"), {2025, 3, 1, 10, d.minute, 0});
  }
  return bytes;
}

struct PlannedTotals {
  std::uint64_t volume = 10000000, amount = 70000000, count = 100, leak = 500, idle = 500;
};

inline std::vector<std::uint8_t> TotalsRecord(const PlannedTotals& t) {
  std::vector<std::uint8_t> bytes(kTotalizerRecordSize, 0);
  using samplegen::PutNumber;
  PutNumber(bytes, FieldNamed(kTotalizerFields, "TOT_VOLUME"), t.volume);
  PutNumber(bytes, FieldNamed(kTotalizerFields, "TOT_AMOUNT"), t.amount);
  PutNumber(bytes, FieldNamed(kTotalizerFields, "TOT_NB_OF_TRANSACTIONS"), t.count);
  PutNumber(bytes, FieldNamed(kTotalizerFields, "TOT_LEAK_VOLUME"), t.leak);
  PutNumber(bytes, FieldNamed(kTotalizerFields, "TOT_IDLE_VOLUME"), t.idle);
  PutNumber(bytes, FieldNamed(kTotalizerFields, "TOT_ONLINE_VOLUME"), t.volume);
  PutNumber(bytes, FieldNamed(kTotalizerFields, "TOT_ONLINE_AMOUNT"), t.amount);
  return bytes;
}

// One visit of side A: its online deliveries and totalizer file, bytes kept for the dump.
struct PlannedVisit {
  std::vector<PlannedDelivery> trans;
  PlannedTotals totals;
  std::vector<std::uint8_t> transBytes, totalsBytes;

  void Build() {
    transBytes = DeliveryRecords(trans);
    totalsBytes = TotalsRecord(totals);
  }
  Dump ToDump(std::string name) const {
    Dump dump{std::filesystem::path(std::move(name))};
    dump.SetFile("A", ViewKind::Transactions, ByteSpan(transBytes.data(), transBytes.size()));
    dump.SetFile("A", ViewKind::Totalizer, ByteSpan(totalsBytes.data(), totalsBytes.size()));
    return dump;
  }
};

inline CompareOptions AsGiven() {
  CompareOptions options;
  options.asGiven = true;
  return options;
}

// Compares the two visits as given (earlier first).
inline Comparison CompareVisits(PlannedVisit& earlier, PlannedVisit& later) {
  earlier.Build();
  later.Build();
  std::vector<Dump> dumps;
  dumps.push_back(earlier.ToDump("earlier"));
  dumps.push_back(later.ToDump("later"));
  return CompareDumps(std::move(dumps), AsGiven());
}

// "total - TOT_VOLUME 10.00 9.00; variance 1.00 (10.00%) variance": a difference in one line.
inline std::string Line(const Difference& d) {
  std::string line(Describe(d.kind).cliName);
  line.append(" ").append(d.record ? std::to_string(*d.record) : "-");
  line.append(" ").append(d.field).append(" ").append(d.earlier).append(" ").append(d.later);
  line.append(" ").append(CheckName(d.check));
  return line;
}

inline std::vector<std::string> Lines(const std::vector<Difference>& differences) {
  std::vector<std::string> lines;
  for (const auto& d : differences) lines.push_back(Line(d));
  return lines;
}

}  // namespace vesk::compare
