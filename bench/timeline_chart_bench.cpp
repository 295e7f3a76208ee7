// One frame of the timeline's chart for side A of a max-size station, painted into an image of the
// size the viewer shows it, with every day in sight and zoomed in to two days of hours: what each
// step of the mouse wheel or of a drag costs. The figures are worked out once per query (also
// measured), never per frame; a frame must stay well under 16 ms.
#include <benchmark/benchmark.h>

#include <filesystem>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "load_side.h"
#include "station.h"
#include "timeline_chart_data.h"
#include "timeline_chart_painter.h"

namespace {

struct MaxSizeSide {
  vesk::timeline::LoadedSide loaded;
  vesk::ui::TimelineChartData data;
};

const MaxSizeSide& Side() {
  static const MaxSizeSide side = [] {
    const auto dir = std::filesystem::temp_directory_path() / "vesk_timeline_bench";
    vesk::samplegen::WriteFiles(dir, vesk::samplegen::GenerateStation({.maxSize = true}));
    auto loaded = vesk::timeline::LoadSide(dir, "A", vesk::timeline::kAllKinds, nullptr);
    auto data = vesk::ui::MakeChartData(loaded.timeline);
    return MaxSizeSide{std::move(loaded), std::move(data)};
  }();
  return side;
}

QFont ChartFont() {
  QFont font;
  font.setPixelSize(12);
  return font;
}

// The chart as the timeline view shows it on the main window's view area.
constexpr int kWidth = 881;
constexpr int kHeight = 210;

void PaintFrames(benchmark::State& state, vesk::ui::TimeSpan visible) {
  const MaxSizeSide& side = Side();
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  const QFont font = ChartFont();
  std::size_t buckets = 0;
  for (auto _ : state) {
    QPainter painter(&image);
    const vesk::ui::TimelineChartPainter chart(side.data, visible, image.rect(), font);
    chart.Paint(painter);
    buckets = chart.Visible().size();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["buckets"] = static_cast<double>(buckets);
  state.counters["events"] = static_cast<double>(side.loaded.timeline.events().size());
}

void BM_ChartFrame_AllDays(benchmark::State& state) {
  const auto& data = Side().data;
  PaintFrames(state, {data.first, data.last});
}
BENCHMARK(BM_ChartFrame_AllDays)->Unit(benchmark::kMillisecond);

void BM_ChartFrame_TwoDaysOfHours(benchmark::State& state) {
  const auto& data = Side().data;
  const vesk::timeline::Seconds middle =
      vesk::timeline::FloorTo(data.first + (data.last - data.first) / 2, vesk::timeline::kSecondsPerDay);
  PaintFrames(state, {middle, middle + 2 * vesk::timeline::kSecondsPerDay});
}
BENCHMARK(BM_ChartFrame_TwoDaysOfHours)->Unit(benchmark::kMillisecond);

// Once per query: the day and hour figures and the price changes.
void BM_ChartData(benchmark::State& state) {
  const auto& side = Side();
  for (auto _ : state) benchmark::DoNotOptimize(vesk::ui::MakeChartData(side.loaded.timeline));
}
BENCHMARK(BM_ChartData)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  benchmark::Initialize(&argc, argv);
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
