// Two visits' dumps of a station whose histories are of the largest accepted size (16,131
// delivery records and a cut one, online and offline, 32,767 fault records, both sides), the
// later 500 deliveries on: comparing them, beside loading and decoding the files the comparison
// reads. The comparison may take at most twice as long as the decoding.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "compare_dumps.h"
#include "load_log_file.h"
#include "sides.h"
#include "station.h"
#include "view_kinds.h"

namespace vesk::bench {
namespace {

struct Visits {
  std::filesystem::path earlier, later;
};

const Visits& BenchFolders() {
  static const Visits visits = [] {
    const auto root = std::filesystem::temp_directory_path() / "vesk_compare_bench_logs";
    Visits made{root / "earlier", root / "later"};
    samplegen::WriteFiles(made.earlier, samplegen::GenerateStation({.maxSize = true}));
    samplegen::WriteFiles(made.later, samplegen::GenerateStation({.maxSize = true, .visit = 500}));
    return made;
  }();
  return visits;
}

// What the comparison reads of both dumps, loaded and decoded as `vesklog KIND` would.
void BM_LoadAndDecodeBothDumps(benchmark::State& state) {
  const Visits& visits = BenchFolders();
  std::size_t rows = 0;
  for (auto _ : state) {
    rows = 0;
    for (const auto& dir : {visits.earlier, visits.later}) {
      for (const auto side : kSides) {
        for (const ViewKind kind : compare::kComparedKinds) {
          const ViewDescriptor& view = Describe(kind);
          const LoadResult loaded = LoadLogFileFrom(dir, view.prefix, side);
          const DecodeResult decoded = DecodeView(view, loaded.data(), nullptr);
          rows += decoded.rows.rowCount();
          benchmark::DoNotOptimize(decoded.rows.textBytes());
        }
      }
    }
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_LoadAndDecodeBothDumps)->Unit(benchmark::kMillisecond);

// The same files loaded, decoded and compared: what `vesklog compare EARLIER LATER` does before
// it writes.
void BM_CompareTwoDumps(benchmark::State& state) {
  const Visits& visits = BenchFolders();
  std::size_t differences = 0;
  for (auto _ : state) {
    std::vector<compare::Dump> dumps;
    dumps.push_back(compare::LoadDump(visits.earlier));
    dumps.push_back(compare::LoadDump(visits.later));
    const compare::Comparison comparison = compare::CompareDumps(std::move(dumps), {});
    differences = comparison.differences.size();
    benchmark::DoNotOptimize(comparison.differences.data());
  }
  state.counters["differences"] = static_cast<double>(differences);
}
BENCHMARK(BM_CompareTwoDumps)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vesk::bench
BENCHMARK_MAIN();
