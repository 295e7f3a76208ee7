// The report of a station whose histories are all of the largest accepted size, both sides, with
// an earlier dump to compare with, beside decoding and checking those two dumps: the report may
// cost at most ten times as much.
#include <benchmark/benchmark.h>

#include <filesystem>

#include <QGuiApplication>

#include "load_log_file.h"
#include "report_content.h"
#include "report_font.h"
#include "report_pdf.h"
#include "sides.h"
#include "station.h"
#include "station_checks.h"
#include "view_kinds.h"

namespace vesk::bench {
namespace {

struct Dumps {
  std::filesystem::path earlier;
  std::filesystem::path later;
};

const Dumps& BenchDumps() {
  static const Dumps dumps = [] {
    const auto root = std::filesystem::temp_directory_path() / "vesk_report_bench_logs";
    Dumps made{root / "earlier", root / "later"};
    samplegen::WriteFiles(made.earlier, samplegen::GenerateStation({.maxSize = true}));
    samplegen::WriteFiles(made.later, samplegen::GenerateStation({.maxSize = true, .visit = 1000}));
    return made;
  }();
  return dumps;
}

// Both dumps' fourteen files loaded and decoded whole, as each view's query does, and the later
// dump checked: what reading those dumps costs at the least.
void BM_DecodeAndCheckDumps(benchmark::State& state) {
  const Dumps& dumps = BenchDumps();
  for (auto _ : state) {
    std::size_t rows = 0;
    for (const auto* dir : {&dumps.earlier, &dumps.later}) {
      for (const auto side : kSides) {
        for (const ViewDescriptor& view : AllViews()) {
          const LoadResult loaded = LoadLogFileFrom(*dir, view.prefix, side);
          rows += DecodeView(view, loaded.data(), nullptr).rows.rowCount();
        }
      }
    }
    benchmark::DoNotOptimize(rows);
    benchmark::DoNotOptimize(checks::CheckFolder(dumps.later).size());
  }
}
BENCHMARK(BM_DecodeAndCheckDumps)->Unit(benchmark::kMillisecond);

// The report's content (overview, checks, timelines, comparison, digests left out) and its pages.
void BM_MakeReport(benchmark::State& state) {
  const Dumps& dumps = BenchDumps();
  report::LoadReportFonts();
  const report::ReportServices services{[](const std::filesystem::path&, std::string&) { return std::string(64, '0'); },
                                        [](std::string_view text) { return std::string(text); }};
  std::size_t bytes = 0;
  for (auto _ : state) {
    const report::ReportContent content =
        report::BuildReport({.folder = dumps.later, .earlier = dumps.earlier, .made = "2026-12-18 10:00:00"}, services);
    bytes = static_cast<std::size_t>(report::RenderReportPdf(content, QStringLiteral("bench")).size());
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MakeReport)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vesk::bench

int main(int argc, char** argv) {
  // Fonts need an application; no display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
