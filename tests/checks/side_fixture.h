#pragma once
// Small sides built field by field through the layouts (the generator's field writer), decoded
// through the one decode path and checked: a rule's fault shows in a handful of records.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "check_meanings.h"
#include "field_writer.h"
#include "finding.h"
#include "side_checks.h"
#include "station_checks.h"
#include "totalizer_layout.h"
#include "transaction_layout.h"
#include "view_kinds.h"

namespace vesk::checks {

// One delivery as the checks read it; amounts and volumes in hundredths.
struct PlannedDelivery {
  std::uint64_t number;
  int minute;  // END_DATETIME is 2025-03-01 10:<minute>:00
  std::uint64_t volume = 1000, price = 800, amount = 8000;
  std::uint64_t totalVolume = 0, totalAmount = 0;  // 0: the running totals from 100000.00 / 700000.00
};

struct SideFixture {
  std::vector<PlannedDelivery> trans, offline;
  bool withTotals = true;
  // A file with no planned delivery is missing, unless it is said to be there (then of 0 bytes).
  bool offlineThere = false, transThere = false;
  // Set before Run to damage the bytes: called with the file's bytes.
  std::function<void(std::vector<std::uint8_t>&)> damageTrans, damageTotals;

  static std::vector<std::uint8_t> Records(std::vector<PlannedDelivery>& deliveries) {
    std::vector<std::uint8_t> bytes(deliveries.size() * kTransactionRecordSize, 0);
    for (std::size_t i = 0; i < deliveries.size(); ++i) {
      const auto& d = deliveries[i];
      std::span<std::uint8_t> r(bytes.data() + i * kTransactionRecordSize, kTransactionRecordSize);
      using samplegen::PutNumber;
      PutNumber(r, FieldNamed(kTransactionFields, "TR_GEN_SEQUENCE_NUMBER"), d.number);
      PutNumber(r, FieldNamed(kTransactionFields, "TR_AMOUNT"), d.amount);
      PutNumber(r, FieldNamed(kTransactionFields, "TR_VOLUME"), d.volume);
      PutNumber(r, FieldNamed(kTransactionFields, "TR_UNIT_PRICE"), d.price);
      PutNumber(r, FieldNamed(kTransactionFields, "TOT_VOLUME"), d.totalVolume);
      PutNumber(r, FieldNamed(kTransactionFields, "TOT_AMOUNT"), d.totalAmount);
      samplegen::PutDateTime(r, FieldNamed(kTransactionFields, "START_DATETIME"), {2025, 3, 1, 9, d.minute, 0});
      samplegen::PutDateTime(r, FieldNamed(kTransactionFields, "END_DATETIME"), {2025, 3, 1, 10, d.minute, 0});
    }
    return bytes;
  }

  // Fills in running totals in time order (minute) where they were left 0.
  void RunningTotals() {
    std::vector<PlannedDelivery*> all;
    for (auto& d : offline) all.push_back(&d);
    for (auto& d : trans) all.push_back(&d);
    std::stable_sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->minute < b->minute; });
    std::uint64_t volume = 10000000, amount = 70000000;
    for (auto* d : all) {
      volume += d->volume;
      amount += d->amount;
      if (d->totalVolume == 0) d->totalVolume = volume;
      if (d->totalAmount == 0) d->totalAmount = amount;
    }
    // The totalizer file agrees with the last delivery, whatever its totals say.
    lastVolume = all.empty() ? volume : all.back()->totalVolume;
    lastAmount = all.empty() ? amount : all.back()->totalAmount;
    lastNumber = all.empty() ? 0 : all.back()->number;
  }

  std::vector<std::uint8_t> Totals() const {
    std::vector<std::uint8_t> bytes(kTotalizerRecordSize, 0);
    using samplegen::PutNumber;
    PutNumber(bytes, FieldNamed(kTotalizerFields, "TOT_VOLUME"), lastVolume);
    PutNumber(bytes, FieldNamed(kTotalizerFields, "TOT_AMOUNT"), lastAmount);
    PutNumber(bytes, FieldNamed(kTotalizerFields, "TOT_LAST_TRANSACTION_NB"), lastNumber);
    PutNumber(bytes, FieldNamed(kTotalizerFields, "TOT_ONLINE_VOLUME"), lastVolume - 10000);
    PutNumber(bytes, FieldNamed(kTotalizerFields, "TOT_OFFLINE_VOLUME"), 10000);
    PutNumber(bytes, FieldNamed(kTotalizerFields, "TOT_ONLINE_AMOUNT"), lastAmount - 80000);
    PutNumber(bytes, FieldNamed(kTotalizerFields, "TOT_OFFLINE_AMOUNT"), 80000);
    return bytes;
  }

  std::vector<Finding> Run() {
    RunningTotals();
    auto transBytes = Records(trans);
    auto offlineBytes = Records(offline);
    auto totalsBytes = Totals();
    if (damageTrans) damageTrans(transBytes);
    if (damageTotals) damageTotals(totalsBytes);
    const auto decode = [](ViewKind kind, const std::vector<std::uint8_t>& bytes) {
      return DecodeView(Describe(kind), ByteSpan(bytes.data(), bytes.size()), nullptr).rows;
    };
    const RowTable transRows = decode(ViewKind::Transactions, transBytes);
    const RowTable offlineRows = decode(ViewKind::Offline, offlineBytes);
    const RowTable totalsRows = decode(ViewKind::Totalizer, totalsBytes);
    std::vector<Finding> findings;
    CheckDecodedSide({"A", offline.empty() && !offlineThere ? nullptr : &offlineRows,
                      trans.empty() && !transThere ? nullptr : &transRows,
                      withTotals ? &totalsRows : nullptr},
                     findings);
    SortFindings(findings);
    return findings;
  }

  std::uint64_t lastVolume = 0, lastAmount = 0, lastNumber = 0;
};

// "trans 3 sequence TR_GEN_SEQUENCE_NUMBER 5 7": a finding in one line, for readable expectations.
inline std::string Line(const Finding& f) {
  std::string line(Describe(f.kind).cliName);
  line.append(" ").append(f.record ? std::to_string(*f.record) : "-");
  line.append(" ").append(CheckName(f.check)).append(" ").append(f.field);
  line.append(" ").append(f.expected).append(" ").append(f.found);
  return line;
}

inline std::vector<std::string> Lines(const std::vector<Finding>& findings) {
  std::vector<std::string> lines;
  for (const auto& f : findings) lines.push_back(Line(f));
  return lines;
}

}  // namespace vesk::checks
