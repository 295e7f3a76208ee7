// What the timeline answers: the figures of each day and hour, where a price changed, and what
// happened around a delivery.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "around.h"
#include "history_fixture.h"
#include "load_side.h"
#include "period_totals.h"
#include "price_changes.h"
#include "timeline_rows.h"

namespace vesk::timeline {
namespace {

using ::testing::ElementsAre;

class FiguresTest : public ::testing::Test {
 protected:
  LoadedSide Load() { return LoadSide(folder_.path(), "A", kAllKinds, nullptr); }
  TempFolder folder_;
};

TEST_F(FiguresTest, SumsEachDayAndHourPerProductLeavingFlaggedValuesOut) {
  auto trans = DeliveryBytes({
      {March1(9, 0), March1(9, 10), 1, 1000, 750, 7500},
      {March1(9, 20), March1(9, 30), 2, 2000, 800, 16000},
      {{2025, 3, 2, 8, 0, 0}, {2025, 3, 2, 8, 5, 0}, 1, 500, 750, 3750},
      {March1(23, 0), March1(23, 59, 59), 1, 300, 750, 2250},
  });
  // The last delivery's TR_AMOUNT has a nibble above 9: it counts, its amount does not.
  trans[3 * kTransactionRecordSize + FieldNamed(kTransactionFields, "TR_AMOUNT").offset + 4] = 0xA0;
  folder_.Write("trans_record_A.bin", trans);
  folder_.Write("standalone_trans_A.bin", DeliveryBytes({{March1(9, 40), March1(9, 45), 1, 100, 750, 750}}));
  folder_.Write("err_record_A.bin", FaultBytes({{March1(9, 50)}, {{2025, 3, 2, 0, 0, 0}}}));
  folder_.Write("debug_A.bin", DebugBytes({{March1(12, 0)}}));
  const LoadedSide side = Load();

  const auto days = TotalsBy(side.timeline, Period::Day);
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(DateText(days[0].start), "2025-03-01");
  EXPECT_EQ(days[0].deliveries, 4u);
  EXPECT_EQ(days[0].offline, 1u);
  EXPECT_EQ(days[0].volume, 1000 + 2000 + 100 + 300);
  EXPECT_EQ(days[0].amount, 7500 + 16000 + 750);
  EXPECT_EQ(days[0].faults, 1u);
  EXPECT_EQ(days[0].debug, 1u);
  ASSERT_EQ(days[0].products.size(), 2u);
  EXPECT_EQ(days[0].products[0].product, 1);
  EXPECT_EQ(days[0].products[0].deliveries, 3u);
  EXPECT_EQ(days[0].products[0].volume, 1000 + 100 + 300);
  EXPECT_EQ(days[0].products[1].amount, 16000);
  EXPECT_EQ(days[1].deliveries, 1u);
  EXPECT_EQ(days[1].faults, 1u);

  const auto hours = TotalsBy(side.timeline, Period::Hour);
  ASSERT_EQ(hours.size(), 5u);  // 09, 12, 23 on the first; 00 and 08 on the second
  EXPECT_EQ(MomentText(hours[0].start), "2025-03-01 09:00:00");
  EXPECT_EQ(hours[0].deliveries, 3u);
  EXPECT_EQ(hours[0].faults, 1u);

  // The command line's days: the same figures as cells, a pair of columns per product.
  const SideTimeline* one[] = {&side.timeline};
  const DayTable table = DayRows(one);
  EXPECT_THAT(table.titles, ElementsAre("side", "date", "deliveries", "volume", "amount", "offline", "faults",
                                        "debug", "volume_1", "amount_1", "volume_2", "amount_2"));
  ASSERT_EQ(table.rows.rowCount(), 2u);
  EXPECT_EQ(table.rows.rowText(0), "A2025-03-01434.00242.50111" "14.0082.5020.00160.00");
}

TEST_F(FiguresTest, FindsPriceStepsPerProductAcrossOnlineAndOffline) {
  folder_.Write("trans_record_A.bin", DeliveryBytes({
                                          {March1(9, 0), March1(9, 1), 1, 1000, 750, 7500},
                                          {March1(9, 2), March1(9, 3), 2, 1000, 800, 8000},
                                          {March1(11, 0), March1(11, 1), 1, 1000, 760, 7600},
                                          {March1(12, 0), March1(12, 1), 2, 1000, 800, 8000},
                                      }));
  // Offline, between them: product 1 already at the new price, which is where it changed.
  folder_.Write("standalone_trans_A.bin", DeliveryBytes({{March1(10, 0), March1(10, 1), 1, 1000, 760, 7600}}));
  const LoadedSide side = Load();
  const auto changes = PriceChanges(side.timeline);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].delivery.kind, EventKind::Offline);
  EXPECT_EQ(changes[0].product, 1);
  EXPECT_EQ(changes[0].before, 750);
  EXPECT_EQ(changes[0].after, 760);
}

TEST_F(FiguresTest, ListsTheFaultsAndDebugRecordsAroundADelivery) {
  folder_.Write("trans_record_A.bin", DeliveryBytes({{March1(10, 0), March1(10, 20)}, {March1(12, 0), March1(12, 5)}}));
  folder_.Write("err_record_A.bin", FaultBytes({
                                        {March1(9, 49, 59)},  // just too early
                                        {March1(9, 50)},      // ten minutes before the start
                                        {March1(10, 10)},     // during it
                                        {March1(10, 30)},     // ten minutes after the end
                                        {March1(10, 30, 1)},  // just too late
                                    }));
  folder_.Write("debug_A.bin", DebugBytes({{March1(10, 25)}}));
  const LoadedSide side = Load();
  const SideTimeline& timeline = side.timeline;
  // Placed at its end, after the faults before and during it.
  const Event& first = timeline.events()[3];
  ASSERT_EQ(first.kind, EventKind::Delivery);
  ASSERT_EQ(first.record, 0u);

  std::vector<std::string> around;
  for (const Event& event : Around(timeline, first)) {
    around.push_back(std::string(CliName(event.kind)) + " " + std::to_string(event.record));
  }
  EXPECT_THAT(around, ElementsAre("error 1", "error 2", "debug 0", "error 3"));
  EXPECT_EQ(Around(timeline, first, 0).size(), 1u);  // only the fault during it
  // Nothing around a fault, and nothing around the second delivery.
  EXPECT_TRUE(Around(timeline, timeline.events()[0]).empty());
  EXPECT_TRUE(Around(timeline, timeline.events().back()).empty());
}

TEST_F(FiguresTest, SummarisesEachKindInOneLine) {
  folder_.Write("trans_record_A.bin", DeliveryBytes({{March1(10, 0), March1(10, 20), 2, 1234, 800, 9872}}));
  folder_.Write("err_record_A.bin", FaultBytes({{March1(11, 0), 3104}}));
  folder_.Write("debug_A.bin", DebugBytes({{March1(12, 0), "valve closed"}}));
  const LoadedSide side = Load();
  std::vector<std::string> english, chinese;
  for (const Event& event : side.timeline.events()) {
    english.push_back(Summary(side.timeline, event, Language::English));
    chinese.push_back(Summary(side.timeline, event, Language::Chinese));
  }
  EXPECT_THAT(english, ElementsAre("nozzle 2, product 2, volume 12.34, amount 98.72, price 8.00",
                                   "class 1, module 0, event 3104, detail 0", "main.c:10 valve closed"));
  EXPECT_EQ(chinese[0], "油枪 2，油品 2，升数 12.34，金额 98.72，单价 8.00");
}

}  // namespace
}  // namespace vesk::timeline
