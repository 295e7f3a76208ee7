// The consistency checks of a station whose delivery files are of the largest accepted size
// (16,131 records and a cut one, online and offline, both sides), beside loading and decoding
// the same files: the checks may cost at most half as much again as the decoding.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <vector>

#include "load_log_file.h"
#include "side_checks.h"
#include "sides.h"
#include "station.h"
#include "station_checks.h"
#include "view_kinds.h"

namespace vesk::bench {
namespace {

const std::filesystem::path& BenchFolder() {
  static const std::filesystem::path dir = [] {
    auto folder = std::filesystem::temp_directory_path() / "vesk_checks_bench_logs";
    samplegen::WriteFiles(folder, samplegen::GenerateStation({.maxSize = true}));
    return folder;
  }();
  return dir;
}

// What the checks read, loaded and decoded as `vesklog KIND` would: both sides' offline, trans
// and total files.
void BM_LoadAndDecodeCheckedFiles(benchmark::State& state) {
  const auto& dir = BenchFolder();
  std::size_t rows = 0;
  for (auto _ : state) {
    rows = 0;
    for (const auto side : kSides) {
      for (const ViewKind kind : checks::kCheckedKinds) {
        const ViewDescriptor& view = Describe(kind);
        const LoadResult loaded = LoadLogFileFrom(dir, view.prefix, side);
        const DecodeResult decoded = DecodeView(view, loaded.data(), nullptr);
        rows += decoded.rows.rowCount();
        benchmark::DoNotOptimize(decoded.rows.textBytes());
      }
    }
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_LoadAndDecodeCheckedFiles)->Unit(benchmark::kMillisecond);

// The same files loaded, decoded and checked.
void BM_CheckFolder(benchmark::State& state) {
  const auto& dir = BenchFolder();
  std::size_t findings = 0;
  for (auto _ : state) {
    const auto found = checks::CheckFolder(dir);
    findings = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_CheckFolder)->Unit(benchmark::kMillisecond);

// The rules alone, on side A's files already decoded.
void BM_RulesOnDecodedSide(benchmark::State& state) {
  std::array<RowTable, 3> tables;
  for (std::size_t i = 0; i < tables.size(); ++i) {
    const ViewDescriptor& view = Describe(checks::kCheckedKinds[i]);
    const LoadResult loaded = LoadLogFileFrom(BenchFolder(), view.prefix, kSides[0]);
    tables[i] = DecodeView(view, loaded.data(), nullptr).rows;
  }
  for (auto _ : state) {
    std::vector<checks::Finding> findings;
    checks::CheckDecodedSide({kSides[0], &tables[0], &tables[1], &tables[2]}, findings);
    benchmark::DoNotOptimize(findings.data());
  }
}
BENCHMARK(BM_RulesOnDecodedSide)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vesk::bench

BENCHMARK_MAIN();
