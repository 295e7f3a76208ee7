// The overview of a station whose histories are all of the largest accepted size (both sides),
// beside loading and decoding the station's fourteen files as their views do: the overview may
// cost at most half as much again as the decoding.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "folder_overview.h"
#include "load_log_file.h"
#include "sides.h"
#include "station.h"
#include "view_kinds.h"

namespace vesk::bench {
namespace {

const std::filesystem::path& BenchFolder() {
  static const std::filesystem::path dir = [] {
    auto folder = std::filesystem::temp_directory_path() / "vesk_overview_bench_logs";
    samplegen::WriteFiles(folder, samplegen::GenerateStation({.maxSize = true}));
    return folder;
  }();
  return dir;
}

// Every file of both sides, loaded and decoded whole, as each view's query does.
void BM_LoadAndDecodeStation(benchmark::State& state) {
  const auto& dir = BenchFolder();
  std::size_t rows = 0;
  for (auto _ : state) {
    rows = 0;
    for (const auto side : kSides) {
      for (const ViewDescriptor& view : AllViews()) {
        const LoadResult loaded = LoadLogFileFrom(dir, view.prefix, side);
        const DecodeResult decoded = DecodeView(view, loaded.data(), nullptr);
        rows += decoded.rows.rowCount();
        benchmark::DoNotOptimize(decoded.rows.textBytes());
      }
    }
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_LoadAndDecodeStation)->Unit(benchmark::kMillisecond);

// The same files read for the overview: summaries, identity, totals and the checks' findings.
void BM_BuildOverview(benchmark::State& state) {
  const auto& dir = BenchFolder();
  std::size_t records = 0;
  for (auto _ : state) {
    const overview::FolderOverview built = overview::BuildOverview(dir);
    records = 0;
    for (const auto& side : built.sides) {
      for (const auto& file : side.files) records += file.records;
    }
    benchmark::DoNotOptimize(records);
  }
  state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_BuildOverview)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vesk::bench

BENCHMARK_MAIN();
