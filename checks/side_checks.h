#pragma once
// The consistency rules of one side of the dispenser, run on its files as decoded.
//
// The deliveries are the records of standalone_trans_X.bin and trans_record_X.bin taken together,
// ordered by END_DATETIME, then TR_GEN_SEQUENCE_NUMBER, then file (offline first, as the views) and
// record. The rules (each reported under its name):
//   flag         every flag of a delivery record or of a totalizer field (row_flags.h)
//   amount       |TR_AMOUNT − TR_VOLUME × TR_UNIT_PRICE| ≤ TR_UNIT_PRICE × 0.005 + 0.01
//   sequence     each TR_GEN_SEQUENCE_NUMBER follows the one before: 1 … 9999, then 1 (or 0)
//   totalizer    where two deliveries are consecutive in number, the later's TOT_VOLUME is the
//                earlier's plus its TR_VOLUME, and TOT_AMOUNT likewise with TR_AMOUNT
//   totals-file  total_X.bin: TOT_LAST_TRANSACTION_NB, TOT_VOLUME and TOT_AMOUNT are the last
//                delivery's; TOT_VOLUME = TOT_ONLINE_VOLUME + TOT_OFFLINE_VOLUME, and the amounts
// A rule reads only values the flags call good: a comparison that needs a flagged field, or a
// record that is erased or cut, is not made (the flag is the finding). A cut or otherwise flagged
// record keeps its place among the deliveries and the sequence is picked up again after it, so it
// is reported once, as its flags. An erased record, or one whose END_DATETIME is not a moment, has
// no place: the number it held shows as a skip at the next delivery.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "finding.h"
#include "row_table.h"

namespace vesk::checks {

// One side's files as DecodeView gives them, without a date filter; nullptr for a file that is
// missing or could not be loaded.
struct DecodedSide {
  std::string_view side;  // "A" or "B"
  const RowTable* offline = nullptr;
  const RowTable* trans = nullptr;
  const RowTable* totals = nullptr;
};

// Appends the side's findings, in no particular order (SortFindings orders them). A side with
// neither delivery file has none.
void CheckDecodedSide(const DecodedSide& side, std::vector<Finding>& out);

// The same checks fed file by file and batch by batch (DecodeViewInBatches), so that a max-size
// file's rows never sit in memory as a whole: of each delivery only its place and the values the
// rules read are kept, as integers.
class SideCheck {
 public:
  explicit SideCheck(std::string_view side);
  ~SideCheck();
  SideCheck(const SideCheck&) = delete;
  SideCheck& operator=(const SideCheck&) = delete;

  // A delivery file (kind Offline or Transactions) was loaded; its rows follow, if it has any.
  void DeliveryFileLoaded();
  // Rows of a delivery file in file order, firstRecord being the first row's record index.
  void AddDeliveries(ViewKind kind, const RowTable& rows, std::size_t firstRecord);
  // The totalizer file's rows (DecodeView's of total_X.bin).
  void SetTotals(const RowTable& rows);
  // A file of the side that is there but could not be loaded: its `file` finding, with the
  // loading message and the reason.
  void FileNotLoaded(ViewKind kind, std::string found);
  // Takes over what another check of the same side has read, for a reader that reads a side's
  // files on several threads, each file into a check of its own.
  void Absorb(SideCheck&& other);
  // Runs the rules and appends the findings, unsorted.
  void Finish(std::vector<Finding>& out);

  // What has been read so far; defined where the rules are.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace vesk::checks
