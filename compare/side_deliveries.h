#pragma once
// A side's deliveries, online and offline, on one time line: what the reconciliation follows from
// the earlier dump's last delivery to the later dump's last. Values are read from the decoded
// cells, and a value whose field is flagged is none.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "dump.h"

namespace vesk::compare {

struct PlacedDelivery {
  std::uint64_t key;    // END_DATETIME as YYYYMMDDhhmmss
  std::int64_t number;  // TR_GEN_SEQUENCE_NUMBER; -1 when flagged
  std::int64_t volume;  // TR_VOLUME in hundredths; -1 when flagged
  std::int64_t amount;  // TR_AMOUNT in hundredths; -1 when flagged
  ViewKind kind;        // Offline or Transactions
  std::uint32_t record;
  std::uint32_t offset;
};

// In time order: END_DATETIME, then the number; offline first where both tie. A record without a
// readable END_DATETIME (erased, cut before it, a bad date) has no place and is not listed.
std::vector<PlacedDelivery> PlacedDeliveries(const Dump& dump, std::string_view side);

inline bool OrderedBefore(const PlacedDelivery& a, const PlacedDelivery& b) {
  if (a.key != b.key) return a.key < b.key;
  return a.number < b.number;
}

}  // namespace vesk::compare
