// vesklog export over a generated fleet of 500 stations: throughput in MB of log input per second,
// with 1 and 2 jobs, to CSV and to JSON lines. The fleet is generated once into the temporary folder
// (kept for later runs; set VESK_BENCH_FLEET to use another folder) and read once before timing, so
// the input comes from the page cache. The output goes into a fresh folder for every run, synced
// as a real export: into the temporary folder, or wherever VESK_BENCH_OUT names (a RAM disk such as
// /dev/shm/vesk_export shows what the export costs without the disk's write speed). That folder is
// deleted, outside the timed part, before every run; a folder holding anything but an export's
// files is refused. Every case is repeated: the medians are the
// figures to quote on a machine shared with others.
//
// The incremental export (--since-manifest) runs over the same fleet with 1 station in 100
// changed: a first batch of the whole fleet is exported once, untimed, into a fleet folder of its
// own (beside the output folder, "-batches" added to its name), and its manifest is copied with
// one file of every hundredth station given another size and digest, as if it had been replaced.
// Each run decodes those 5 stations into a new batch and stats the rest. The manifest's SHA-256
// is timed apart on a 2 MB buffer, the cost it adds per file to every export.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "export_command.h"
#include "export_files.h"
#include "export_run.h"
#include "export_walk.h"
#include "file_digest.h"
#include "fleet_manifest.h"
#include "path_text.h"
#include "station.h"
#include "typed_loading.h"

namespace vesk::bench {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFleetStations = 500;
constexpr std::uint64_t kFleetSeed = 500;

struct BenchFleet {
  fs::path root;
  std::uint64_t inputBytes = 0;
};

std::uint64_t ReadAllLogFiles(const fs::path& root) {
  std::uint64_t total = 0;
  std::vector<char> buffer(1 << 20);
  for (const auto& folder : fleet::FindLogFolders(root)) {
    for (const auto& entry : fs::directory_iterator(folder.path)) {
      if (!fleet::LogFileSlotOf(PathText(entry.path().filename())) || !entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
        total += static_cast<std::uint64_t>(in.gcount());
      }
    }
  }
  return total;
}

const BenchFleet& Fleet() {
  static const BenchFleet fleet = [] {
    BenchFleet made;
    const char* chosen = std::getenv("VESK_BENCH_FLEET");
    made.root = chosen != nullptr ? fs::path(chosen) : fs::temp_directory_path() / "vesk_bench_fleet_500";
    const fs::path done = made.root / ".complete";
    if (!fs::exists(done)) {
      std::fprintf(stderr, "writing a fleet of %zu stations into %s ...\n", kFleetStations, made.root.string().c_str());
      samplegen::WriteFleet(made.root, kFleetStations, kFleetSeed);
      std::ofstream(done) << "done\n";
    }
    made.inputBytes = ReadAllLogFiles(made.root);
    std::fprintf(stderr, "fleet: %.1f MB of log files\n", static_cast<double>(made.inputBytes) / 1e6);
    return made;
  }();
  return fleet;
}

fs::path OutputFolder() {
  const char* chosenOut = std::getenv("VESK_BENCH_OUT");
  return chosenOut != nullptr ? fs::path(chosenOut) : fs::temp_directory_path() / "vesk_bench_export_out";
}

// Whether dir is missing or holds nothing but the files an export writes, so deleting it loses
// nothing else.
bool HoldsOnlyExportFiles(const fs::path& dir) {
  std::error_code error;
  if (!fs::exists(dir, error)) return true;
  std::vector<std::string> names;
  for (const auto format : {RowFormat::Csv, RowFormat::Jsonl}) {
    for (const auto& name : fleet::ExportFileNames(format)) {
      names.push_back(name);
      names.push_back(name + std::string(vesk::kPartialSuffix));
    }
  }
  for (const auto& entry : fs::directory_iterator(dir, error)) {
    const std::string name = PathText(entry.path().filename());
    // The empty folder the export makes for parquet.sql to write into.
    if (name == fleet::kParquetFolder && entry.is_directory() && fs::is_empty(entry.path(), error)) continue;
    if (!entry.is_regular_file() || std::find(names.begin(), names.end(), name) == names.end()) return false;
  }
  return !error;
}

void BM_Export(benchmark::State& state, RowFormat format) {
  const BenchFleet& fleet = Fleet();
  cli::ExportOptions options;
  options.root = fleet.root;
  options.out = OutputFolder();
  options.form.format = format;
  options.jobs = static_cast<std::size_t>(state.range(0));
  options.progress = false;
  if (!HoldsOnlyExportFiles(options.out)) {
    state.SkipWithError("the output folder holds more than an export's files: not deleting it");
    return;
  }
  std::FILE* messages = std::tmpfile();
  for (auto _ : state) {
    state.PauseTiming();
    std::error_code ignored;
    fs::remove_all(options.out, ignored);  // an export into a new folder, as a day's export is
    state.ResumeTiming();
    const int status = cli::RunExport(options, messages);
    // A generated fleet's full-size files end in a cut record, a notice: it exports with 0.
    if (status != 0) state.SkipWithError("export failed");
  }
  std::fclose(messages);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(fleet.inputBytes));
}
// One export per repetition; CPU time counts only this thread, so wall time is the measure.
BENCHMARK_CAPTURE(BM_Export, csv, RowFormat::Csv)
    ->ArgName("jobs")->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1)->Repetitions(5);
BENCHMARK_CAPTURE(BM_Export, jsonl, RowFormat::Jsonl)
    ->ArgName("jobs")->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1)->Repetitions(3);

// A fleet folder of batches: a first batch of the whole fleet ("base"), and beside it
// "previous.csv", its manifest with every hundredth station's first file given another size
// and digest. Made once per process; a folder holding anything else is refused.
struct BatchFleet {
  fs::path folder;
  fs::path previous;
  std::size_t changed = 0;
  std::string error;
};

const BatchFleet& Batches() {
  static const BatchFleet made = [] {
    BatchFleet batches;
    batches.folder = OutputFolder();
    batches.folder += "-batches";
    batches.previous = batches.folder / "previous.csv";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(batches.folder, error)) {
      const std::string name = PathText(entry.path().filename());
      if (!name.starts_with(fleet::kBatchFolderPrefix) && name != fleet::kManifestName && name != "fleet.sql" &&
          name != "previous.csv") {
        batches.error = "the batches' folder holds more than batches: not deleting it";
        return batches;
      }
    }
    fs::remove_all(batches.folder, error);
    cli::ExportOptions options;
    options.root = Fleet().root;
    options.out = batches.folder;
    options.batch = "base";
    options.progress = false;
    std::FILE* messages = std::tmpfile();
    const int status = cli::RunExport(options, messages);
    std::fclose(messages);
    fleet::ManifestReading manifest = fleet::ReadManifest(batches.folder);
    if (status != 0 || !manifest.ok()) {
      batches.error = "the first batch failed: " + manifest.error;
      return batches;
    }
    std::string last;
    std::size_t station = 0;
    for (fleet::ManifestRow& row : manifest.rows) {
      if (row.source == last) continue;
      last = row.source;
      if (station++ % 100 != 0) continue;
      row.size = std::to_string(std::stoull(row.size) + 1);
      row.sha256 = std::string(64, '0');
      ++batches.changed;
    }
    std::ofstream(batches.previous, std::ios::binary) << fleet::ManifestText(manifest.rows);
    return batches;
  }();
  return made;
}

void BM_ExportSinceManifest(benchmark::State& state) {
  const BatchFleet& batches = Batches();
  if (!batches.error.empty()) {
    state.SkipWithError(batches.error.c_str());
    return;
  }
  cli::ExportOptions options;
  options.root = Fleet().root;
  options.out = batches.folder;
  options.sinceManifest = batches.previous;
  options.batch = "next";
  options.jobs = static_cast<std::size_t>(state.range(0));
  options.progress = false;
  std::FILE* messages = std::tmpfile();
  for (auto _ : state) {
    state.PauseTiming();
    std::error_code ignored;
    fs::remove_all(batches.folder / "batch=next", ignored);
    state.ResumeTiming();
    if (cli::RunExport(options, messages) != 0) state.SkipWithError("incremental export failed");
  }
  std::fclose(messages);
  state.counters["changed_stations"] = static_cast<double>(batches.changed);
}
// The whole fleet's CSV export above against this: the figure to compare is the ratio of the two.
BENCHMARK(BM_ExportSinceManifest)
    ->ArgName("jobs")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

void BM_Sha256(benchmark::State& state) {
  std::vector<std::uint8_t> bytes(2097151);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + (i >> 9));
  for (auto _ : state) benchmark::DoNotOptimize(fleet::Sha256Hex(bytes.data(), bytes.size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_Sha256)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vesk::bench

BENCHMARK_MAIN();
