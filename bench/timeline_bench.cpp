// A side's timeline on a station whose four history files are of the largest accepted size
// (16,131 deliveries online and offline, 32,767 faults, 16,131 debug records, each with a cut
// one), beside loading and decoding the same four files: building the timeline may cost at most
// half as much again as the decoding. Its days and price changes and the rows vesklog timeline
// writes are measured on their own.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <optional>

#include "load_side.h"
#include "period_totals.h"
#include "price_changes.h"
#include "sides.h"
#include "station.h"
#include "timeline_rows.h"

namespace vesk::bench {
namespace {

const std::filesystem::path& BenchFolder() {
  static const std::filesystem::path dir = [] {
    auto folder = std::filesystem::temp_directory_path() / "vesk_timeline_bench_logs";
    samplegen::WriteFiles(folder, samplegen::GenerateStation({.maxSize = true}));
    return folder;
  }();
  return dir;
}

// The four files of side A, loaded and decoded as `vesklog KIND` would, their rows held together
// as the timeline holds them (and as four open views would). Dropping each file's rows before
// the next is decoded would let the allocator hand the same pages back every time, while rows
// held together take some 20 MB that it returns to the system, and gets again, on every round:
// that cost is part of decoding the four files, not of merging them.
void BM_LoadAndDecodeHistories(benchmark::State& state) {
  std::size_t rows = 0;
  for (auto _ : state) {
    rows = 0;
    std::array<std::optional<RowTable>, timeline::kEventKindCount> held;
    for (const timeline::EventKind kind : timeline::kEventKinds) {
      const ViewDescriptor& view = timeline::DescriptorOf(kind);
      const LoadResult loaded = LoadLogFileFrom(BenchFolder(), view.prefix, kSides[0]);
      DecodeResult decoded = DecodeView(view, loaded.data(), nullptr);
      rows += decoded.rows.rowCount();
      benchmark::DoNotOptimize(decoded.rows.textBytes());
      held[timeline::IndexOf(kind)] = std::move(decoded.rows);
    }
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_LoadAndDecodeHistories)->Unit(benchmark::kMillisecond);

// The same files loaded, decoded and merged into side A's timeline.
void BM_BuildSideTimeline(benchmark::State& state) {
  std::size_t events = 0;
  for (auto _ : state) {
    const timeline::LoadedSide side = timeline::LoadSide(BenchFolder(), kSides[0], timeline::kAllKinds, nullptr);
    events = side.timeline.events().size() + side.timeline.unplaced().size();
    benchmark::DoNotOptimize(side.timeline.events().data());
  }
  state.counters["events"] = static_cast<double>(events);
}
BENCHMARK(BM_BuildSideTimeline)->Unit(benchmark::kMillisecond);

const timeline::LoadedSide& BuiltSide() {
  static const timeline::LoadedSide side = timeline::LoadSide(BenchFolder(), kSides[0], timeline::kAllKinds, nullptr);
  return side;
}

void BM_DaysHoursAndPriceChanges(benchmark::State& state) {
  const timeline::SideTimeline& built = BuiltSide().timeline;
  for (auto _ : state) {
    benchmark::DoNotOptimize(timeline::TotalsBy(built, timeline::Period::Day).data());
    benchmark::DoNotOptimize(timeline::TotalsBy(built, timeline::Period::Hour).data());
    benchmark::DoNotOptimize(timeline::PriceChanges(built).data());
  }
}
BENCHMARK(BM_DaysHoursAndPriceChanges)->Unit(benchmark::kMillisecond);

// The rows vesklog timeline writes, summaries included.
void BM_EventRows(benchmark::State& state) {
  const timeline::SideTimeline* sides[] = {&BuiltSide().timeline};
  for (auto _ : state) {
    const RowTable rows = timeline::EventRows(sides, timeline::Language::English);
    benchmark::DoNotOptimize(rows.textBytes());
  }
}
BENCHMARK(BM_EventRows)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vesk::bench

BENCHMARK_MAIN();
