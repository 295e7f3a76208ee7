// The hand-over between export workers and the writer: whatever order the workers finish in, the
// writer gets every unit once, in order, and a full window or byte budget never stalls the run.
#include "ordered_results.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace vesk::fleet {
namespace {

struct HandOverCase {
  const char* name;
  std::size_t workers;
  std::size_t window;
  std::size_t maxHeldBytes;
};

class OrderedResultsTest : public ::testing::TestWithParam<HandOverCase> {};

TEST_P(OrderedResultsTest, WriterGetsEveryUnitOnceInOrder) {
  const HandOverCase& c = GetParam();
  constexpr std::size_t kUnits = 2000;
  OrderedResults results(kUnits, c.window, c.maxHeldBytes);
  std::vector<std::jthread> workers;
  for (std::size_t w = 0; w < c.workers; ++w) {
    workers.emplace_back([&results, w] {
      while (const auto unit = results.Claim()) {
        UnitOutput output;
        // Sizes that vary from unit to unit, so the byte budget is crossed again and again.
        output.rows.assign(1 + (*unit * 7919) % 4096, 'x');
        output.problems = std::to_string(*unit);
        if ((*unit + w) % 5 == 0) std::this_thread::yield();  // finish out of order
        results.Deliver(*unit, std::move(output));
      }
    });
  }
  for (std::size_t unit = 0; unit < kUnits; ++unit) {
    const UnitOutput output = results.Take(unit);
    ASSERT_EQ(output.problems, std::to_string(unit));
    ASSERT_EQ(output.rows.size(), 1 + (unit * 7919) % 4096);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Budgets, OrderedResultsTest,
    ::testing::Values(HandOverCase{"OneWorkerWindowOne", 1, 1, 1 << 20},
                      HandOverCase{"TwoWorkersWide", 2, 32, 1 << 20},
                      // Every result is over budget: only the unit the writer waits for is handed out.
                      HandOverCase{"FourWorkersNoBudget", 4, 64, 0},
                      HandOverCase{"EightWorkersSmallBudget", 8, 128, 10000}),
    [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace vesk::fleet
