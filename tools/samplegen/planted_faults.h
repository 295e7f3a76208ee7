#pragma once
// The faults `vesk_samplegen --plant` puts into a station, one of each consistency rule on each
// side, at places that follow from the number of deliveries N (--records) alone. Planted
// stations make all deliveries online (standalone_trans_X.bin has none), so a delivery's record in
// trans_record_X.bin is its place in time. In order of the findings they give, for each side:
//   file         standalone_trans_X.bin cannot be loaded: on side A it is 2,097,152 bytes of 0xFF
//                ("文件太大！"), on side B a folder of that name ("打开文件失败！")
//   amount       record N/4: TR_UNIT_PRICE 0.50 higher than the one TR_AMOUNT was charged at
//   sequence     record 3N/8: the delivery that was there is gone (a skipped number)
//   sequence     record N/2: a second copy of the record before it (a repeated number)
//   sequence     record 5N/8: from here on every number is 100 lower (a number going backwards;
//                TOT_LAST_TRANSACTION_NB goes with them)
//   totalizer    record 3N/4: from here on TOT_VOLUME is 1.00 higher (a jump of the totalizer;
//                total_X.bin's TOT_VOLUME and TOT_ONLINE_VOLUME go with it)
//   flag         record 7N/8: TR_AMOUNT holds a nibble above 9 (bad-digits)
//   totals-file  total_X.bin's TOT_LAST_TRANSACTION_NB is one more than the last delivery's
// Each gives exactly one finding: the totals and numbers after a fault carry on from it.
//
// For the timeline, in each side:
//   price        at delivery N/8 both products' unit prices go 0.10 up: the station's one change
//                of price (beside the amount fault's TR_UNIT_PRICE, 0.50 higher at record N/4
//                alone);
//   faults       err_record_X.bin's F = max(3, N/20) faults: fault i, for an even i, falls two
//                minutes after the end of delivery PlantedFaultTimes(N)[i].nearDelivery (a delivery
//                before record N/4, whose place no record fault moves), inside the minutes around
//                it; for an odd i in the middle of a gap of at least 80 minutes between two
//                deliveries (or two hours after the last), far from any.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vesk::samplegen {

// Planting needs room for eight places apart.
inline constexpr std::size_t kFewestRecordsToPlant = 16;

// Where a planted fault is reported: the side, the file's kind ("trans"), the record (none for a
// file that cannot be loaded), the rule and the field.
struct PlantedFault {
  std::string_view side;
  std::string_view kind;
  std::ptrdiff_t record;  // -1: the file as a whole
  std::string_view check;
  std::string_view field;
};

// The faults a planted station of `records` deliveries per side holds, in the order above, side A
// first.
std::vector<PlantedFault> PlantedFaults(std::size_t records);

inline constexpr std::size_t PlantedPriceChangeAt(std::size_t records) { return records / 8; }

// Where each planted fault of err_record_X.bin lies.
struct PlantedFaultTime {
  std::size_t fault;               // its record
  std::ptrdiff_t nearDelivery;     // the delivery it falls into the minutes around; -1: far from any
};
std::vector<PlantedFaultTime> PlantedFaultTimes(std::size_t records);
// The faults' times (the generator's clock), from the deliveries' starts and ends in time order.
std::vector<std::int64_t> PlantFaultTimes(std::size_t records, const std::vector<std::int64_t>& starts,
                                          const std::vector<std::int64_t>& ends);

// Plants the record faults into one side's trans_record_X.bin (all of the side's deliveries, in
// time order) and total_X.bin.
void PlantFaults(std::vector<std::uint8_t>& deliveries, std::vector<std::uint8_t>& totalizer);

}  // namespace vesk::samplegen
