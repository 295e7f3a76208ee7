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

// A later visit's dump of the same side: `deliveries` more after those of the first visit, the
// histories' rings moving on (each file keeps as many records as it had, losing its oldest). With
// `lost`, the later dump holds none of the first `lost` new deliveries nor any before them: its
// rings went round past them.
struct LaterVisit {
  std::size_t deliveries = 0;
  std::size_t lost = 0;
};

// At a later visit the prices go 0.10 up at the 20th new delivery and every 40th after it, so
// that any two visits 40 deliveries apart have one change of price between them.
inline constexpr std::size_t kVisitFirstPriceChange = 20;
inline constexpr std::size_t kVisitPriceChangeEvery = 40;
// ... and a fault is logged two minutes after every 20th new delivery, from the 10th on.
inline constexpr std::size_t kVisitFirstFault = 10;
inline constexpr std::size_t kVisitFaultEvery = 20;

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
  // With a later visit: the totals as the first visit found them, and the new deliveries' ends
  // and files (true: offline), in time order.
  SideTotals firstVisitTotals;
  std::vector<std::int64_t> laterEnds;
  std::vector<bool> laterOffline;
};

// How prices move: with the market every ten days or so, or (a planted station) once only, at the
// delivery `singlePriceChangeAt`, 0.10 up for both products.
struct PriceMoves {
  bool once = false;
  std::size_t singlePriceChangeAt = 0;
};

History SimulateDeliveries(Prng rng, int fip, const FileShape& onlineShape, const FileShape& offlineShape,
                           PriceMoves moves = {}, const LaterVisit& visit = {});

std::vector<std::uint8_t> MakeTotalizer(const History& h, int fip);
// At a later visit (`visit` deliveries after the first) CFG_TIME_MAX_AUTHORIZED is 300 + visit mod
// 1000 seconds: one operational setting that differs between visits.
std::vector<std::uint8_t> MakeConfig(const BoardIdentity& id, const Prices& prices, int fip, std::size_t visit = 0);
std::vector<std::uint8_t> MakeCalculatorInfo(const BoardIdentity& id);
// With `plantedTimes`, the faults' times are those instead of random ones (planted_faults.h).
// With `laterTimes`, faults at those times follow (a later visit), the file keeping as many records
// as it had.
std::vector<std::uint8_t> MakeFaults(Prng rng, int fip, const FileShape& shape,
                                     const std::vector<std::int64_t>* plantedTimes = nullptr,
                                     const std::vector<std::int64_t>& laterTimes = {});
std::vector<std::uint8_t> MakeDebug(Prng rng, const FileShape& shape);

}  // namespace vesk::samplegen
