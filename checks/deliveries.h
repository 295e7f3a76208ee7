#pragma once
// What the checks keep of one side's files between reading them (side_checks.cpp) and running the
// rules on them (side_rules.cpp): of each delivery its place and the values the rules read, as
// integers; the totalizer file as decoded; the findings made while reading.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "finding.h"
#include "row_flags.h"
#include "row_table.h"
#include "totalizer_layout.h"
#include "transaction_layout.h"

namespace vesk::checks {

inline constexpr const FieldDef& kSequence = FieldNamed(kTransactionFields, "TR_GEN_SEQUENCE_NUMBER");
inline constexpr const FieldDef& kEndKey = FieldNamed(kTransactionFields, "END_DATETIME");
inline constexpr const FieldDef& kAmount = FieldNamed(kTransactionFields, "TR_AMOUNT");
inline constexpr const FieldDef& kVolume = FieldNamed(kTransactionFields, "TR_VOLUME");
inline constexpr const FieldDef& kPrice = FieldNamed(kTransactionFields, "TR_UNIT_PRICE");
inline constexpr const FieldDef& kTotalVolume = FieldNamed(kTransactionFields, "TOT_VOLUME");
inline constexpr const FieldDef& kTotalAmount = FieldNamed(kTransactionFields, "TOT_AMOUNT");

// A delivery field's column in the decoded rows; a totalizer field's row.
constexpr std::size_t ColumnOf(const FieldDef& field) {
  return static_cast<std::size_t>(&field - kTransactionFields.data());
}
constexpr std::size_t RowOf(const FieldDef& field) {
  return static_cast<std::size_t>(&field - kTotalizerFields.data());
}

// The delivery fields the rules read, kept of each delivery as integers.
inline constexpr std::array<const FieldDef*, 6> kDeliveryValues{&kSequence,    &kAmount,      &kVolume,
                                                                 &kPrice,       &kTotalVolume, &kTotalAmount};
constexpr std::size_t ValueIndex(const FieldDef& field) {
  for (std::size_t i = 0; i < kDeliveryValues.size(); ++i) {
    if (kDeliveryValues[i] == &field) return i;
  }
  return kDeliveryValues.size();
}
inline constexpr std::size_t kNumberValue = ValueIndex(kSequence);

// The flags that keep a record out of every rule (its flag is its finding).
inline constexpr std::uint8_t kLeftOut = kFlagErased | kFlagCut;

// The delivery files, in the order of the views; a Delivery's `file` indexes it.
inline constexpr std::array<ViewKind, 2> kDeliveryKinds{ViewKind::Offline, ViewKind::Transactions};

// One delivery record with its place in the order and the values the rules read.
struct Delivery {
  std::uint64_t key;  // END_DATETIME's fourteen digits as one number
  std::array<std::int64_t, kDeliveryValues.size()> values;
  std::int64_t place;  // TR_GEN_SEQUENCE_NUMBER for ordering (a cut record's too); -1 when unreadable
  std::uint32_t record;
  std::uint32_t offset;
  std::uint8_t readable;  // bit i: values[i] holds a good value (never for a cut record)
  std::uint8_t file;      // index into kDeliveryKinds

  bool Has(std::size_t value) const { return (readable >> value & 1u) != 0; }
};

// The deliveries' order: END_DATETIME, then the number; between files, offline first (the merge
// takes the offline file's delivery first where they tie).
inline bool OrderedBefore(const Delivery& a, const Delivery& b) {
  if (a.key != b.key) return a.key < b.key;
  return a.place < b.place;
}

// What has been read of one side's files.
struct CollectedSide {
  std::string_view side;
  bool hasDeliveries = false;
  std::array<bool, kDeliveryKinds.size()> fileLoaded{};        // each delivery file was there and loaded
  std::array<std::size_t, kDeliveryKinds.size()> written{};    // its records that are not erased
  std::array<std::vector<Delivery>, kDeliveryKinds.size()> byFile;  // each in file order
  std::optional<RowTable> totals;
  std::vector<Finding> findings;      // the flags of the deliveries
  std::vector<Finding> fileFindings;  // reported even for a side without delivery files

  void Add(ViewKind kind, std::size_t record, std::size_t offset, Check check, std::string field, std::string expected,
           std::string found) {
    findings.push_back({side, kind, record, offset, check, std::move(field), std::move(expected), std::move(found)});
  }
};

}  // namespace vesk::checks
