// The totalizers' growth between two visits against the deliveries in between: followed by their
// numbers across the wrap after 9999, refused when a number is missing or a value is flagged, and
// a variance beyond 0.01 is a finding.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "visit_fixture.h"

namespace vesk::compare {
namespace {

using ::testing::ElementsAre;

// Side A's earlier visit: deliveries 1, 2, 3 and totals that end with them.
PlannedVisit EarlierVisit() {
  PlannedVisit visit;
  visit.trans = {{1, 0}, {2, 1}, {3, 2}};
  return visit;
}

// A later visit holding `trans`, its totals grown by what they deliver (plus `extraVolume`).
PlannedVisit LaterVisit(const PlannedVisit& earlier, std::vector<PlannedDelivery> trans, std::int64_t extraVolume = 0,
                        std::size_t countFrom = 0) {
  PlannedVisit visit;
  visit.trans = std::move(trans);
  visit.totals = earlier.totals;
  std::size_t counted = 0;
  for (const auto& d : visit.trans) {
    if (d.minute <= earlier.trans.back().minute) continue;
    visit.totals.volume += d.volume;
    visit.totals.amount += d.amount;
    ++counted;
  }
  visit.totals.volume = static_cast<std::uint64_t>(static_cast<std::int64_t>(visit.totals.volume) + extraVolume);
  visit.totals.count += countFrom != 0 ? countFrom : counted;
  return visit;
}

TEST(Reconciliation, TheDeliveriesSinceTheEarlierDumpAccountForTheGrowth) {
  PlannedVisit earlier = EarlierVisit();
  // The ring lost delivery 1; 4 and 5 are new, of 10.00 L and 20.00 L.
  PlannedVisit later = LaterVisit(earlier, {{2, 1}, {3, 2}, {4, 3, 1000, 8000}, {5, 4, 2000, 16000}});
  EXPECT_THAT(Lines(CompareVisits(earlier, later).differences),
              ElementsAre("total - TOT_NB_OF_TRANSACTIONS 2 2; variance 0 change",
                          "total - TOT_VOLUME 30.00 30.00; variance 0.00 (0.00%) change",
                          "total - TOT_AMOUNT 240.00 240.00; variance 0.00 change"));
}

TEST(Reconciliation, NumbersAreFollowedAcrossTheWrapAfter9999) {
  PlannedVisit earlier;
  earlier.trans = {{9998, 0}};
  PlannedVisit later = LaterVisit(earlier, {{9998, 0}, {9999, 1}, {1, 2}, {2, 3}});
  EXPECT_THAT(Lines(CompareVisits(earlier, later).differences),
              ElementsAre("total - TOT_NB_OF_TRANSACTIONS 3 3; variance 0 change",
                          "total - TOT_VOLUME 30.00 30.00; variance 0.00 (0.00%) change",
                          "total - TOT_AMOUNT 240.00 240.00; variance 0.00 change"));
}

TEST(Reconciliation, AMissingNumberMakesItNotReconcilableAtTheFirstDeliveryAfterTheGap) {
  PlannedVisit earlier = EarlierVisit();
  // 4 and 5 were overwritten before the later visit read the ring.
  PlannedVisit later = LaterVisit(earlier, {{6, 5}, {7, 6}}, 0, 4);
  EXPECT_THAT(Lines(CompareVisits(earlier, later).differences),
              ElementsAre("trans 0 TR_GEN_SEQUENCE_NUMBER 3 not reconcilable: 2 deliveries not in either dump "
                          "not-reconcilable"));
}

TEST(Reconciliation, ADeliveryInBetweenWithAFlaggedVolumeTakesNoPart) {
  PlannedVisit earlier = EarlierVisit();
  PlannedVisit later = LaterVisit(earlier, {{3, 2}, {4, 3}, {5, 4}});
  earlier.Build();
  later.Build();
  // Delivery 5's TR_VOLUME gets a digit above 9.
  later.transBytes[2 * kTransactionRecordSize + FieldNamed(kTransactionFields, "TR_VOLUME").offset + 2] = 0xA0;
  std::vector<Dump> dumps;
  dumps.push_back(earlier.ToDump("earlier"));
  dumps.push_back(later.ToDump("later"));
  EXPECT_THAT(Lines(CompareDumps(std::move(dumps), AsGiven()).differences),
              ElementsAre("trans 2 TR_GEN_SEQUENCE_NUMBER 3 not reconcilable: 1 deliveries in between have a flagged "
                          "value not-reconcilable"));
}

TEST(Reconciliation, AVarianceBeyondOneHundredthIsAFinding) {
  struct Case {
    std::int64_t extra;
    const char* volumeLine;
  };
  for (const Case& c : {Case{1, "total - TOT_VOLUME 20.01 20.00; variance 0.01 (0.05%) change"},
                        Case{-1, "total - TOT_VOLUME 19.99 20.00; variance -0.01 (-0.05%) change"},
                        Case{2, "total - TOT_VOLUME 20.02 20.00; variance 0.02 (0.10%) variance"},
                        Case{100, "total - TOT_VOLUME 21.00 20.00; variance 1.00 (4.76%) variance"}}) {
    PlannedVisit earlier = EarlierVisit();
    PlannedVisit later = LaterVisit(earlier, {{3, 2}, {4, 3}, {5, 4}}, c.extra);
    const auto lines = Lines(CompareVisits(earlier, later).differences);
    EXPECT_THAT(lines, ::testing::Contains(c.volumeLine)) << c.extra;
  }
}

TEST(Reconciliation, ACountThatGrewByAnotherNumberThanTheDeliveriesIsAVariance) {
  PlannedVisit earlier = EarlierVisit();
  earlier.totals.count = 9999;
  PlannedVisit later = LaterVisit(earlier, {{4, 3}, {5, 4}});
  later.totals.count = 2;  // 3 on from 9999 (the count runs 0 … 9999), where 2 deliveries were made
  EXPECT_THAT(Lines(CompareVisits(earlier, later).differences),
              ::testing::Contains("total - TOT_NB_OF_TRANSACTIONS 3 2; variance 1 variance"));
}

TEST(Totalizers, ACounterGoingBackIsAFindingAndLeakAndIdleGrowthIsListed) {
  PlannedVisit earlier = EarlierVisit();
  PlannedVisit later = LaterVisit(earlier, {{4, 3}});
  later.totals.leak = 510;
  later.totals.idle = 400;
  EXPECT_THAT(Lines(CompareVisits(earlier, later).differences),
              ElementsAre("total - TOT_IDLE_VOLUME 5.00 4.00 totalizer-decrease",
                          "total - TOT_NB_OF_TRANSACTIONS 1 1; variance 0 change",
                          "total - TOT_VOLUME 10.00 10.00; variance 0.00 (0.00%) change",
                          "total - TOT_AMOUNT 80.00 80.00; variance 0.00 change",
                          "total - TOT_LEAK_VOLUME 5.00 5.10 change"));
}

}  // namespace
}  // namespace vesk::compare
