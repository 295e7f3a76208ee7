// Loading and decoding a history file of the largest accepted size (2,097,151 bytes).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "load_log_file.h"
#include "row_writer.h"
#include "station.h"
#include "view_kinds.h"
#include "view_workbook.h"

namespace vesk::bench {
namespace {

// A station whose histories are all of the largest accepted size, written once per run into a
// folder of its own.
const std::filesystem::path& BenchFolder() {
  static const std::filesystem::path dir = [] {
    auto folder = std::filesystem::temp_directory_path() / "vesk_bench_logs";
    samplegen::WriteFiles(folder, samplegen::GenerateStation({.maxSize = true}));
    return folder;
  }();
  return dir;
}

std::filesystem::path FileOf(ViewKind kind) { return LogFilePath(BenchFolder(), Describe(kind).prefix, "A"); }

void BM_LoadLogFileAt(benchmark::State& state) {
  const auto path = FileOf(ViewKind::Transactions);
  for (auto _ : state) {
    const LoadResult loaded = LoadLogFileAt(path);
    if (!loaded.ok()) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(loaded.bytes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kMaxLogFileSize));
}
BENCHMARK(BM_LoadLogFileAt)->Unit(benchmark::kMillisecond);

// The loader the board's own tool describes: a fresh 2 MiB buffer, the size from seeking to the
// end, then one formatted "%c" read per byte until end of file.
void BM_LoadOneBytePerFormattedRead(benchmark::State& state) {
  const auto path = FileOf(ViewKind::Transactions);
  for (auto _ : state) {
    auto buffer = std::make_unique<char[]>(kLoadBufferSize);
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    if (file == nullptr) {
      state.SkipWithError("open failed");
      break;
    }
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    long got = 0;
    while (got < size && std::fscanf(file, "%c", &buffer[static_cast<std::size_t>(got)]) == 1) ++got;
    std::fclose(file);
    benchmark::DoNotOptimize(buffer.get());
    if (got != size) state.SkipWithError("short read");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kMaxLogFileSize));
}
BENCHMARK(BM_LoadOneBytePerFormattedRead)->Unit(benchmark::kMillisecond);

// Decoding each history kind to rows, the file already in memory.
void BM_DecodeHistory(benchmark::State& state) {
  const auto kind = static_cast<ViewKind>(state.range(0));
  const ViewDescriptor& view = Describe(kind);
  const LoadResult loaded = LoadLogFileAt(FileOf(kind));
  state.SetLabel(std::string(view.cliName));
  std::size_t rows = 0;
  for (auto _ : state) {
    const DecodeResult decoded = DecodeView(view, loaded.data(), nullptr);
    rows = decoded.rows.rowCount();
    benchmark::DoNotOptimize(decoded.rows.textBytes());
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(loaded.bytes.size()));
}
BENCHMARK(BM_DecodeHistory)
    ->Arg(static_cast<int>(ViewKind::Offline))
    ->Arg(static_cast<int>(ViewKind::Transactions))
    ->Arg(static_cast<int>(ViewKind::Faults))
    ->Arg(static_cast<int>(ViewKind::Debug))
    ->Unit(benchmark::kMillisecond);

// The date filter keeps about half of the records.
void BM_DecodeTransactionsFiltered(benchmark::State& state) {
  const ViewDescriptor& view = Describe(ViewKind::Transactions);
  const LoadResult loaded = LoadLogFileAt(FileOf(ViewKind::Transactions));
  const DateFilter filter{"20250101000000", "20250630235959"};
  for (auto _ : state) {
    const DecodeResult decoded = DecodeView(view, loaded.data(), &filter);
    benchmark::DoNotOptimize(decoded.rows.rowCount());
  }
}
BENCHMARK(BM_DecodeTransactionsFiltered)->Unit(benchmark::kMillisecond);

// A sink that only counts, so the writers are measured without the file system.
class CountingSink final : public BlockSink {
 public:
  CountingSink() : BlockSink(std::size_t{1} << 16) {}
  std::size_t count() const { return count_; }

 protected:
  void Deliver(std::string_view block) override { count_ += block.size(); }
  bool Done() override { return true; }

 private:
  std::size_t count_ = 0;
};

void BM_WriteTransactions(benchmark::State& state) {
  const auto format = static_cast<RowFormat>(state.range(0));
  const ViewDescriptor& view = Describe(ViewKind::Transactions);
  const DecodeResult decoded = DecodeView(view, LoadLogFileAt(FileOf(ViewKind::Transactions)).data(), nullptr);
  const RowWriter writer(format, view.columnTitles);
  state.SetLabel(std::string(FormatName(format)));
  for (auto _ : state) {
    CountingSink sink;
    writer.WriteHeader(sink);
    writer.WriteRows(decoded.rows, sink);
    sink.Finish();
    benchmark::DoNotOptimize(sink.count());
  }
}
BENCHMARK(BM_WriteTransactions)
    ->Arg(static_cast<int>(RowFormat::Csv))
    ->Arg(static_cast<int>(RowFormat::Jsonl))
    ->Arg(static_cast<int>(RowFormat::Table))
    ->Unit(benchmark::kMillisecond);

// vesklog trans --format xlsx --output FILE on the largest transaction file, the file already in
// memory: decoding in batches, the cells typed and the workbook written and zipped on disk.
void BM_WriteTransactionsWorkbook(benchmark::State& state) {
  const ViewDescriptor& view = Describe(ViewKind::Transactions);
  const LoadResult loaded = LoadLogFileAt(FileOf(ViewKind::Transactions));
  const auto path = BenchFolder() / "trans.xlsx";
  for (auto _ : state) {
    const WorkbookResult written = WriteWorkbook(view, loaded.data(), nullptr, {}, path);
    if (!written.failure.empty()) state.SkipWithError(written.failure.c_str());
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_WriteTransactionsWorkbook)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vesk::bench

BENCHMARK_MAIN();
