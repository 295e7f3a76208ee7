#pragma once
// The makers of one side's files. Each stream of random numbers is a Prng of its own, so adding
// draws to one file never shifts the bytes of another.
#include <cstdint>
#include <vector>

#include "board.h"
#include "delivery.h"
#include "file_shape.h"
#include "prng.h"

namespace vesk::samplegen {

struct SideTotals {
  Totals online, offline, leak, idle;
  std::uint64_t deliveries = 0;
  std::uint64_t updates = 0;
  Totals All() const { return {online.volume + offline.volume, online.amount + offline.amount}; }
};

// A side's deliveries, online and offline on one timeline, and what the totalizer and the
// configuration take from them.
struct History {
  std::vector<std::uint8_t> online, offline;  // trans_record_X.bin, standalone_trans_X.bin
  SideTotals totals;
  std::uint64_t lastGenSeq = 0;
  int lastNozzle = 1;
  char lastDeliveryMode = 'F';
  Prices finalPrices{};
  // Each delivery's start and end, in time order (both files together), in the generator's clock.
  std::vector<std::int64_t> starts, ends;
};

// How prices move: with the market every ten days or so, or (a planted station) once only, at the
// delivery `singlePriceChangeAt`, 0.10 up for both products.
struct PriceMoves {
  bool once = false;
  std::size_t singlePriceChangeAt = 0;
};

History SimulateDeliveries(Prng rng, int fip, const FileShape& onlineShape, const FileShape& offlineShape,
                           PriceMoves moves = {});

std::vector<std::uint8_t> MakeTotalizer(const History& h, int fip);
std::vector<std::uint8_t> MakeConfig(const BoardIdentity& id, const Prices& prices, int fip);
std::vector<std::uint8_t> MakeCalculatorInfo(const BoardIdentity& id);
// With `plantedTimes`, the faults' times are those instead of random ones (planted_faults.h).
std::vector<std::uint8_t> MakeFaults(Prng rng, int fip, const FileShape& shape,
                                     const std::vector<std::int64_t>* plantedTimes = nullptr);
std::vector<std::uint8_t> MakeDebug(Prng rng, const FileShape& shape);

}  // namespace vesk::samplegen
