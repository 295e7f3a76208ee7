// vesk_samplegen --plant on the timeline: the faults it places inside the minutes around a
// delivery are around it and the ones it places far from any are around none, and its one price
// change (and the amount fault's price) are the price changes found.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "around.h"
#include "load_side.h"
#include "planted_faults.h"
#include "price_changes.h"
#include "station.h"
#include "temp_folder.h"
#include "transaction_layout.h"

namespace vesk::timeline {
namespace {

constexpr KindSet kReadable = kAllKinds & ~(1u << IndexOf(EventKind::Offline));  // planted: not loadable

class PlantedTimeline : public ::testing::TestWithParam<std::size_t> {
 protected:
  void SetUp() override {
    samplegen::WriteFiles(folder_.path(), samplegen::GenerateStation({.records = GetParam(), .plant = true}));
  }
  TempFolder folder_;
};

TEST_P(PlantedTimeline, FaultsAreAroundTheDeliveryTheyWerePlacedAtAndNoOther) {
  const std::size_t records = GetParam();
  for (const std::string_view side : {"A", "B"}) {
    SCOPED_TRACE(side);
    const LoadedSide loaded = LoadSide(folder_.path(), side, kReadable, nullptr);
    const SideTimeline& timeline = loaded.timeline;
    // Which deliveries each fault is around.
    std::map<std::uint32_t, std::set<std::uint32_t>> aroundOf;
    for (const Event& event : timeline.events()) {
      if (event.kind != EventKind::Delivery) continue;
      for (const Event& near : Around(timeline, event)) {
        if (near.kind == EventKind::Fault) aroundOf[near.record].insert(event.record);
      }
    }
    const auto planted = samplegen::PlantedFaultTimes(records);
    ASSERT_EQ(planted.size(), timeline.rows(EventKind::Fault)->rowCount());
    for (const auto& fault : planted) {
      SCOPED_TRACE(fault.fault);
      if (fault.nearDelivery >= 0) {
        EXPECT_TRUE(aroundOf[static_cast<std::uint32_t>(fault.fault)].count(static_cast<std::uint32_t>(fault.nearDelivery)));
      } else {
        EXPECT_TRUE(aroundOf[static_cast<std::uint32_t>(fault.fault)].empty());
      }
    }
  }
}

TEST_P(PlantedTimeline, ThePriceChangesOnceAndAtTheAmountFault) {
  const std::size_t records = GetParam();
  const std::size_t changeAt = samplegen::PlantedPriceChangeAt(records);
  const std::size_t amountFault = records / 4;
  const LoadedSide loaded = LoadSide(folder_.path(), "A", kReadable, nullptr);
  const SideTimeline& timeline = loaded.timeline;

  // The planned price of each delivery, from its product and place alone: its product's first
  // price, 0.10 more from the change on, 0.50 more at the amount fault. The deliveries are in time
  // order in the file, so a record is its place.
  const RowTable& rows = *timeline.rows(EventKind::Delivery);
  const std::size_t productColumn = ColumnOf(EventKind::Delivery, FieldNamed(kTransactionFields, "TR_PRODUCT_ID"));
  std::vector<Event> deliveries;
  for (const Event& event : timeline.events()) {
    if (event.kind == EventKind::Delivery) deliveries.push_back(event);
  }
  const auto added = [&](std::uint32_t record) {
    return (record >= changeAt ? 10 : 0) + (record == amountFault ? 50 : 0);
  };
  std::map<std::string, std::int64_t> firstPrice;
  for (const Event& event : deliveries) {
    firstPrice.try_emplace(std::string(rows.cell(event.row, productColumn)),
                           *timeline.Figures(event)->price - added(event.record));
  }
  using Step = std::tuple<std::uint32_t, std::int64_t, std::int64_t>;  // record, before, after
  std::vector<Step> expected;
  std::map<std::string, std::int64_t> last;
  for (const Event& event : deliveries) {
    const std::string product(rows.cell(event.row, productColumn));
    const std::int64_t planned = firstPrice.at(product) + added(event.record);
    if (const auto seen = last.find(product); seen != last.end() && seen->second != planned) {
      expected.push_back({event.record, seen->second, planned});
    }
    last[product] = planned;
  }
  std::vector<Step> found;
  for (const PriceChange& change : PriceChanges(timeline)) found.push_back({change.delivery.record, change.before, change.after});
  EXPECT_EQ(found, expected);
  EXPECT_GE(found.size(), 3u);  // the change, the fault's step up and back
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlantedTimeline, ::testing::Values(std::size_t{16}, std::size_t{200}));

}  // namespace
}  // namespace vesk::timeline
