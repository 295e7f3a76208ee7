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

// Plants the record faults into one side's trans_record_X.bin (all of the side's deliveries, in
// time order) and total_X.bin.
void PlantFaults(std::vector<std::uint8_t>& deliveries, std::vector<std::uint8_t>& totalizer);

}  // namespace vesk::samplegen
