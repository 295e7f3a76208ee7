#include <algorithm>
#include <utility>

#include "calendar.h"
#include "side_files.h"
#include "transaction_layout.h"

namespace vesk::samplegen {
namespace {

// Marks `wanted` of `slots` deliveries as offline, in runs, as a link to the console goes down for
// a while and comes back.
std::vector<bool> OfflineSlots(Prng& rng, std::size_t slots, std::size_t wanted) {
  std::vector<bool> offline(slots, false);
  std::size_t marked = 0;
  while (marked < wanted) {
    std::size_t at = rng.Next() % slots;
    std::size_t run = std::min<std::size_t>(rng.Between(std::uint64_t{1}, std::uint64_t{12}), wanted - marked);
    for (std::size_t tries = 0; run > 0 && tries < slots; ++tries, at = (at + 1) % slots) {
      if (offline[at]) continue;
      offline[at] = true;
      ++marked;
      --run;
    }
  }
  return offline;
}

// A delivery in the totalizer's counters, as the board counts it once the nozzle hangs up.
void CountDelivery(SideTotals& totals, const Delivery& d) {
  Totals& bucket = d.offline ? totals.offline : totals.online;
  bucket.volume += d.volume;
  bucket.amount += d.amount;
  totals.leak.volume += d.leak;
  totals.idle.volume += d.idle;
  ++totals.deliveries;
  ++totals.updates;
}

}  // namespace

History SimulateDeliveries(Prng rng, int fip, const FileShape& onlineShape, const FileShape& offlineShape,
                           PriceMoves moves, const LaterVisit& visit) {
  History h;
  const std::size_t onlineCount = Records(onlineShape), offlineCount = Records(offlineShape);
  const std::size_t total = onlineCount + offlineCount;
  const auto offline = OfflineSlots(rng, total, offlineCount);
  const auto times = Timeline(rng, total, 180);

  // The board was installed years ago: its totals start well above zero.
  h.totals.online = {rng.Between(std::uint64_t{50'000'000}, std::uint64_t{400'000'000}), 0};
  h.totals.online.amount = h.totals.online.volume * 7;
  h.totals.offline = {rng.Between(std::uint64_t{500'000}, std::uint64_t{5'000'000}), 0};
  h.totals.offline.amount = h.totals.offline.volume * 7;
  h.totals.leak = {rng.Between(std::uint64_t{100}, std::uint64_t{900}), 0};
  h.totals.idle = {rng.Between(std::uint64_t{100}, std::uint64_t{900}), 0};
  h.totals.deliveries = rng.Between(std::uint64_t{1000}, std::uint64_t{9000});
  h.totals.updates = rng.Between(std::uint64_t{100}, std::uint64_t{30000});

  // The 95 costs a fixed margin more than the 92; both move with the market.
  const std::uint64_t margin = rng.Between(std::uint64_t{45}, std::uint64_t{60});
  Prices prices{{rng.Between(std::uint64_t{720}, std::uint64_t{780}), 0}};
  prices.fen[1] = prices.fen[0] + margin;
  std::int64_t nextPriceChange = 10 * 86400;
  const std::uint64_t genStart = rng.Between(std::uint64_t{1}, std::uint64_t{9000});
  const std::uint64_t fipStart = rng.Between(std::uint64_t{1}, std::uint64_t{9000});

  h.online.assign(onlineCount * kTransactionRecordSize, 0);
  h.offline.assign(offlineCount * kTransactionRecordSize, 0);
  std::size_t onlineAt = 0, offlineAt = 0;
  for (std::size_t i = 0; i < total; ++i) {
    // Prices follow the market every ten days or so, a few fen at a time, staying within 7.xx for
    // the 92; a planted station's change once.
    if (moves.once) {
      if (i == moves.singlePriceChangeAt) {
        prices.fen[0] += 10;
        prices.fen[1] += 10;
      }
    } else {
      while (times[i] >= nextPriceChange) {
        const auto step = rng.Between(std::uint64_t{5}, std::uint64_t{25});
        const bool up = rng.Percent(50);
        auto& fen = prices.fen[0];
        fen = (up && fen + step <= 799) || fen < 700 + step ? fen + step : fen - step;
        prices.fen[1] = fen + margin;
        nextPriceChange += rng.Between(8, 14) * std::int64_t{86400};
      }
    }
    const Delivery d = DrawDelivery(rng, offline[i], times[i], prices);
    h.starts.push_back(d.start);
    h.ends.push_back(d.start + d.seconds);
    CountDelivery(h.totals, d);
    h.lastGenSeq = Counter4(genStart, i);
    h.lastNozzle = d.nozzle;
    h.lastDeliveryMode = d.deliveryMode;
    auto& file = d.offline ? h.offline : h.online;
    std::size_t& at = d.offline ? offlineAt : onlineAt;
    WriteDelivery(Record(file.data() + at, kTransactionRecordSize), d, fip, h.lastGenSeq, Counter4(fipStart, i),
                  h.totals.All());
    at += kTransactionRecordSize;
  }
  h.firstVisitTotals = h.totals;

  if (visit.deliveries > 0) {
    // The later deliveries draw from a stream of their own, so the first visit's stay as they
    // were: a later dump holds the same bytes for every record both dumps hold.
    Prng later = rng.Fork(0x715);
    std::vector<std::vector<std::uint8_t>> newRecords(2);  // online, offline
    for (std::size_t j = 0; j < visit.deliveries; ++j) {
      if (j >= kVisitFirstPriceChange && (j - kVisitFirstPriceChange) % kVisitPriceChangeEvery == 0) {
        prices.fen[0] += 10;
        prices.fen[1] += 10;
      }
      const std::int64_t start = (h.ends.empty() ? 0 : h.ends.back()) + later.Between(600, 7200);
      const bool isOffline = offlineCount > 0 && later.Percent(12);
      const Delivery d = DrawDelivery(later, isOffline, start, prices);
      h.starts.push_back(d.start);
      h.ends.push_back(d.start + d.seconds);
      h.laterEnds.push_back(d.start + d.seconds);
      h.laterOffline.push_back(isOffline);
      CountDelivery(h.totals, d);
      h.lastGenSeq = Counter4(genStart, total + j);
      h.lastNozzle = d.nozzle;
      h.lastDeliveryMode = d.deliveryMode;
      if (j < visit.lost) continue;  // written, and overwritten since
      auto& file = d.offline ? newRecords[1] : newRecords[0];
      file.resize(file.size() + kTransactionRecordSize, 0);
      WriteDelivery(Record(file.data() + file.size() - kTransactionRecordSize, kTransactionRecordSize), d, fip,
                    h.lastGenSeq, Counter4(fipStart, total + j), h.totals.All());
    }
    // Each ring keeps as many records as it had, its oldest overwritten; past a lost delivery it
    // holds only what came after it.
    const auto moveOn = [&](std::vector<std::uint8_t>& ring, const std::vector<std::uint8_t>& added) {
      const std::size_t capacity = ring.size();
      if (visit.lost > 0) ring.clear();
      ring.insert(ring.end(), added.begin(), added.end());
      if (ring.size() > capacity) ring.erase(ring.begin(), ring.end() - static_cast<std::ptrdiff_t>(capacity));
    };
    moveOn(h.online, newRecords[0]);
    moveOn(h.offline, newRecords[1]);
  }
  h.finalPrices = prices;
  // A ring that went round past a lost delivery holds fewer records: nothing of it is cut.
  if (visit.lost == 0) {
    h.online = Cut(std::move(h.online), onlineShape, kTransactionRecordSize);
    h.offline = Cut(std::move(h.offline), offlineShape, kTransactionRecordSize);
  }
  return h;
}

}  // namespace vesk::samplegen
