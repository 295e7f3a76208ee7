#pragma once
// One side's checks fed file by file and batch by batch (DecodeViewInBatches), so that a max-size
// file's rows never sit in memory as a whole: of each delivery only its place and the values the
// rules read are kept, as integers (deliveries.h), and every flag of a record is a `flag`
// finding. When all is read, Finish runs the rules (side_rules.h).
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "finding.h"
#include "row_table.h"

namespace vesk::checks {

struct CollectedSide;

class SideCheck {
 public:
  explicit SideCheck(std::string_view side);
  ~SideCheck();
  SideCheck(const SideCheck&) = delete;
  SideCheck& operator=(const SideCheck&) = delete;

  // A delivery file (kind Offline or Transactions) of `records` records (a partial last one
  // counted) was loaded; its rows follow, if it has any.
  void DeliveryFileLoaded(ViewKind kind, std::size_t records);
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
  // Runs the rules and appends the findings, unsorted (SortFindings orders them). A side with
  // neither delivery file has none but its files' `file` findings.
  void Finish(std::vector<Finding>& out);

 private:
  std::unique_ptr<CollectedSide> state_;
};

// One side's files as DecodeView gives them, without a date filter; nullptr for a file that is
// missing or could not be loaded.
struct DecodedSide {
  std::string_view side;  // "A" or "B"
  const RowTable* offline = nullptr;
  const RowTable* trans = nullptr;
  const RowTable* totals = nullptr;
};

// The same checks on whole decoded files: appends the side's findings, unsorted.
void CheckDecodedSide(const DecodedSide& side, std::vector<Finding>& out);

}  // namespace vesk::checks
