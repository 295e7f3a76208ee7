#pragma once
// The hand-over between the workers of an export, which decode files in any order, and the one
// writer, which must write their lines in the fleet's order.
#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <vector>

#include "export_unit.h"

namespace vesk::fleet {

// Hands out units in order to the workers and gives their results back to the writer in the same
// order. At most `window` results are held at a time, and while they hold more than `maxHeldBytes`
// the workers wait for the writer.
class OrderedResults {
 public:
  OrderedResults(std::size_t unitCount, std::size_t window, std::size_t maxHeldBytes)
      : count_(unitCount), maxHeldBytes_(maxHeldBytes), slots_(std::max<std::size_t>(window, 1)) {}

  // The next unit to work on, waiting while the window is full; nullopt when all are handed out.
  std::optional<std::size_t> Claim() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] {
      // While the unit the writer waits for is not handed out, nothing is held, so the budget
      // never keeps it back.
      return stopped_ || next_ >= count_ || (next_ < written_ + slots_.size() && heldBytes_ <= maxHeldBytes_);
    });
    if (stopped_ || next_ >= count_) return std::nullopt;
    return next_++;
  }

  // Hands out no more units: a worker finishes the one in hand and is then told there is none.
  void Stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    changed_.notify_all();
  }

  void Deliver(std::size_t unit, UnitOutput output) {
    std::lock_guard lock(mutex_);
    heldBytes_ += output.rows.size() + output.problems.size();
    slots_[unit % slots_.size()] = std::move(output);
    changed_.notify_all();
  }

  // The result of `unit`, which must be the one after the last taken, once it is there.
  UnitOutput Take(std::size_t unit) {
    std::unique_lock lock(mutex_);
    auto& slot = slots_[unit % slots_.size()];
    changed_.wait(lock, [&] { return slot.has_value(); });
    UnitOutput output = std::move(*slot);
    slot.reset();
    heldBytes_ -= output.rows.size() + output.problems.size();
    written_ = unit + 1;
    changed_.notify_all();
    return output;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  const std::size_t count_;
  const std::size_t maxHeldBytes_;
  std::vector<std::optional<UnitOutput>> slots_;
  std::size_t next_ = 0;
  std::size_t written_ = 0;
  std::size_t heldBytes_ = 0;
  bool stopped_ = false;
};

}  // namespace vesk::fleet
