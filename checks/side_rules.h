#pragma once
// The consistency rules of one side of the dispenser, run on what side_checks.cpp has read of its
// files (deliveries.h).
//
// The deliveries are the records of standalone_trans_X.bin and trans_record_X.bin taken together,
// ordered by END_DATETIME, then TR_GEN_SEQUENCE_NUMBER, then file (offline first, as the views) and
// record. The rules (each reported under its name; check_meanings.h says them in words):
//   amount       |TR_AMOUNT − TR_VOLUME × TR_UNIT_PRICE| ≤ TR_UNIT_PRICE × 0.005 + 0.01
//   sequence     each TR_GEN_SEQUENCE_NUMBER follows the one before: 1 … 9999, then 1 (or 0)
//   totalizer    where two deliveries are consecutive in number, the later's TOT_VOLUME is the
//                earlier's plus its TR_VOLUME, and TOT_AMOUNT likewise with TR_AMOUNT
//   totals-file  total_X.bin: TOT_LAST_TRANSACTION_NB, TOT_VOLUME and TOT_AMOUNT are the last
//                delivery's; TOT_VOLUME = TOT_ONLINE_VOLUME + TOT_OFFLINE_VOLUME, and the amounts
//   kept         total_X.bin counts deliveries (TOT_NB_OF_TRANSACTIONS or TOT_LAST_TRANSACTION_NB
//                above 0) while both delivery files are there and hold no record but erased ones
// (`flag` and `file` are findings of the reading.) A rule reads only values the flags call good:
// a comparison that needs a flagged field, or a record that is erased or cut, is not made (the
// flag is the finding). A cut or otherwise flagged record keeps its place among the deliveries and
// the sequence is picked up again after it, so it is reported once, as its flags. An erased
// record, or one whose END_DATETIME is not a moment, has no place: the number it held shows as a
// skip at the next delivery.
#include <vector>

#include "deliveries.h"
#include "finding.h"

namespace vesk::checks {

// Puts each file's deliveries in time order (nearly always they are already) and appends the
// rules' findings, unsorted.
void RunSideRules(CollectedSide& side, std::vector<Finding>& out);

}  // namespace vesk::checks
