#pragma once
// The differences `vesk_samplegen --visit N --plant` puts into a later visit's dump, each once,
// against the first visit's (the same seed and --records, without --visit):
//   side A  config and info: CFG_CALCULATOR_SERIAL_NUMBER another board's     board-changed (2)
//           config: CFG_HOSE_EXPANSION_VOLUME 5 → 6                            metrological-change
//           total: TOT_VOLUME and TOT_ONLINE_VOLUME 1.00 higher than the
//                  deliveries in between make them                             variance
//           trans record 0 (a delivery both dumps hold): TR_MAX_FLOW 99.99     altered-record
//   side B  config and info: CFG_SW_CHECKSUM another software's               software-changed (2)
//           total: TOT_LEAK_VOLUME 1.00 below the first visit's                totalizer-decrease
//           the first three new deliveries and all before them are gone from
//           the rings: reported at the first delivery the dump still holds    not-reconcilable
// Beside them the later dump shows what every later visit does (price, CFG_TIME_MAX_AUTHORIZED,
// the totalizers' growth), listed as changes.
#include <cstddef>
#include <string_view>
#include <vector>

#include "station.h"

namespace vesk::samplegen {

inline constexpr std::size_t kPlantedLostDeliveries = 3;

struct PlantedDifference {
  std::string_view side;
  std::string_view kind;   // "config", "trans", …
  std::ptrdiff_t record;   // -1: none (a one-record file)
  std::string_view check;  // "board-changed", …
  std::string_view field;
};

// What a planted later visit of these options holds, side A first, in the order above.
std::vector<PlantedDifference> PlantedVisitDifferences(const StationOptions& options);

}  // namespace vesk::samplegen
