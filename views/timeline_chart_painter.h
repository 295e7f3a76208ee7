#pragma once
// The timeline's chart, painted onto any QPainter (the view's widget, an image, a PDF page) inside
// a rectangle: the volume delivered per day, or per hour once an hour is wide enough to see, as
// bars stacked by product; below them a mark for every day or hour with a fault, and a line at
// every price change; dates along the axis and a legend above. Only the buckets in sight are
// looked at, found by a binary search in the figures worked out once per query.
#include <functional>
#include <optional>
#include <span>

#include <QCoreApplication>
#include <QFont>
#include <QRect>
#include <QString>

#include "timeline_chart_data.h"

class QColor;
class QPainter;

namespace vesk::ui {

// A stretch of the axis, [from, to).
struct TimeSpan {
  timeline::Seconds from = 0;
  timeline::Seconds to = 0;
};

// How the chart measures its texts. A screen measures them as its font engine draws them (Of); a
// page that must read alike on every platform measures them from the font's design, and places
// each text at a baseline worked out from these numbers alone, never from the engine's own.
struct ChartTextMetrics {
  int height = 0;  // of a line of text
  int ascent = 0;  // from a line's top to its baseline
  std::function<int(const QString&)> advance;

  static ChartTextMetrics Of(const QFont& font);
};

class TimelineChartPainter {
  Q_DECLARE_TR_FUNCTIONS(vesk::ui::TimelineChartPainter)

 public:
  // An hour is drawn as a bar of its own once it is at least this wide.
  static constexpr double kMinHourPixels = 4;

  // The chart of data over `visible` (to > from), laid out in area for texts in font. data must
  // outlive the painter.
  TimelineChartPainter(const TimelineChartData& data, TimeSpan visible, const QRect& area, const QFont& font);
  // The same, its texts measured by metrics (which must describe font).
  TimelineChartPainter(const TimelineChartData& data, TimeSpan visible, const QRect& area, const QFont& font,
                       ChartTextMetrics metrics);

  // Paints everything inside the area; a selected span is shaded over the bars.
  void Paint(QPainter& painter, std::optional<TimeSpan> selection = std::nullopt) const;

  timeline::Period period() const { return period_; }
  // Where the bars stand (their bottom is the axis).
  const QRect& plot() const { return plot_; }
  double XOf(timeline::Seconds moment) const;
  timeline::Seconds TimeAt(double x) const;
  // The buckets (days or hours) in sight, in time order.
  std::span<const timeline::PeriodTotals> Visible() const;
  // The bucket whose bar or mark is under the point, or nullptr.
  const timeline::PeriodTotals* BucketAt(const QPoint& point) const;
  // What a tooltip says of a bucket: its day or hour and its figures.
  QString BucketText(const timeline::PeriodTotals& bucket) const;

  static QColor ProductColor(std::size_t index);

 private:
  void PaintGrid(QPainter& painter, std::int64_t top) const;
  void PaintBars(QPainter& painter, std::span<const timeline::PeriodTotals> buckets, std::int64_t top) const;
  void PaintPriceChanges(QPainter& painter) const;
  void PaintAxis(QPainter& painter) const;
  void PaintLegend(QPainter& painter) const;
  // text in a line of text whose top is at `top`, starting at x.
  void DrawLine(QPainter& painter, double x, double top, const QString& text) const;

  const TimelineChartData& data_;
  TimeSpan visible_;
  QRect area_;
  QFont font_;
  ChartTextMetrics metrics_;
  timeline::Period period_;
  QRect plot_;
  QRect marks_;  // the strip of fault marks under the plot
};

}  // namespace vesk::ui
