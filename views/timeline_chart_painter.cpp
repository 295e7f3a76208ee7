/*
 * Lays out and draws the chart for one fixed span and rectangle. The constructor settles the plot,
 * the strip of marks and whether buckets are days or hours, and the other methods work from that.
 * XOf and TimeAt convert between moments and pixels, so drawing and hit testing agree. Paint finds
 * the buckets in sight, takes the scale for grid and bars from the highest of them, and draws its
 * layers in an order that decides what covers what.
 */
#include "timeline_chart_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "moment.h"
#include "timeline_rows.h"
#include "utf8_text.h"

namespace vesk::ui {
namespace {

using timeline::Period;
using timeline::PeriodTotals;
using timeline::Seconds;

constexpr int kMarksHeight = 8;
constexpr int kGridLines = 4;
const QColor kFaultColor(214, 39, 40);
const QColor kPriceColor(31, 63, 159);
const QColor kUnknownProductColor(160, 160, 160);
const QColor kAxisColor(96, 96, 96);
const QColor kGridColor(224, 224, 224);

// The smallest of 1, 2 and 5 times a power of ten that is at least value (hundredths).
std::int64_t NiceCeiling(std::int64_t value) {
  // For 3700 the magnitude is 1000 and 5000 is the first step to reach it; 6200 needs 10000.
  std::int64_t magnitude = 1;
  while (magnitude * 10 <= value) magnitude *= 10;
  for (const std::int64_t step : {1, 2, 5, 10}) {
    if (step * magnitude >= value) return step * magnitude;
  }
  return 10 * magnitude;
}

QString Litres(std::int64_t hundredths) { return FromUtf8(HundredthsText(hundredths)); }

}  // namespace

QColor TimelineChartPainter::ProductColor(std::size_t index) {
  static const std::array<QColor, 8> kColors{QColor(78, 121, 167), QColor(242, 142, 43), QColor(89, 161, 79),
                                             QColor(176, 122, 161), QColor(118, 183, 178), QColor(237, 201, 72),
                                             QColor(156, 117, 95),  QColor(255, 157, 167)};
  return kColors[index % kColors.size()];
}

ChartTextMetrics ChartTextMetrics::Of(const QFont& font) {
  const QFontMetrics metrics(font);
  // The lambda holds its own copy of the metrics, since it outlives this call.
  return {metrics.height(), metrics.ascent(), [metrics](const QString& text) { return metrics.horizontalAdvance(text); }};
}

TimelineChartPainter::TimelineChartPainter(const TimelineChartData& data, TimeSpan visible, const QRect& area,
                                           const QFont& font)
    : TimelineChartPainter(data, visible, area, font, ChartTextMetrics::Of(font)) {}

TimelineChartPainter::TimelineChartPainter(const TimelineChartData& data, TimeSpan visible, const QRect& area,
                                           const QFont& font, ChartTextMetrics metrics)
    : data_(data), visible_(visible), area_(area), font_(font), metrics_(std::move(metrics)) {
  // Gives the span at least one second, because the conversions divide by its length.
  if (visible_.to <= visible_.from) visible_.to = visible_.from + 1;
  const int legend = metrics_.height + 6;
  const int axis = metrics_.height + 6;
  // Space for a label of seven digits left of the plot. The measuring goes through metrics_
  // because the parameter has been moved from.
  const int left = metrics_.advance(QStringLiteral("0000000")) + 10;
  const int right = metrics_.advance(QStringLiteral("00-00")) / 2 + 6;
  // With an area 300 high and text lines of 14, legend and axis take 20 each and the plot keeps
  // 300 - 20 - 8 - 4 - 20 = 248. The minimum of one pixel keeps TimeAt from dividing by zero.
  plot_ = QRect(area.left() + left, area.top() + legend, std::max(1, area.width() - left - right),
                std::max(1, area.height() - legend - kMarksHeight - 4 - axis));
  marks_ = QRect(plot_.left(), plot_.bottom() + 3, plot_.width(), kMarksHeight);
  // 960 pixels over 10 days give an hour 4 pixels, just enough for hourly bars; over 20 days it
  // gets 2 and the bars are daily.
  const double hourPixels = double(plot_.width()) * timeline::kSecondsPerHour / double(visible_.to - visible_.from);
  period_ = hourPixels >= kMinHourPixels ? Period::Hour : Period::Day;
}

// Not limited to the plot: moments out of sight give positions beyond its edges, and Paint's
// clipping cuts what is drawn there.
double TimelineChartPainter::XOf(Seconds moment) const {
  return plot_.left() + double(moment - visible_.from) * plot_.width() / double(visible_.to - visible_.from);
}

// The inverse of XOf, rounded to the nearest second and likewise unlimited, so a point outside the
// plot can give a time outside the visible span.
Seconds TimelineChartPainter::TimeAt(double x) const {
  return visible_.from + static_cast<Seconds>(std::llround((x - plot_.left()) * double(visible_.to - visible_.from) /
                                                           plot_.width()));
}

std::span<const PeriodTotals> TimelineChartPainter::Visible() const {
  const auto& all = data_.totals(period_);
  const Seconds unit = timeline::LengthOf(period_);
  // A bucket is in sight if it ends after the left edge, hence the step back by one unit. With
  // days and a left edge at noon, that day's bucket, starting at midnight, is still found. Both
  // searches need buckets ordered by start.
  const auto first = std::upper_bound(all.begin(), all.end(), visible_.from - unit,
                                      [](Seconds moment, const PeriodTotals& bucket) { return moment < bucket.start; });
  const auto end = std::lower_bound(first, all.end(), visible_.to,
                                    [](const PeriodTotals& bucket, Seconds moment) { return bucket.start < moment; });
  return {first, end};
}

const PeriodTotals* TimelineChartPainter::BucketAt(const QPoint& point) const {
  if (point.x() < plot_.left() || point.x() > plot_.right() || point.y() < plot_.top() || point.y() > marks_.bottom()) {
    return nullptr;
  }
  const Seconds moment = TimeAt(point.x());
  // Rounds down to the start a bucket there would have; a day or hour missing from the totals
  // gives nullptr rather than its neighbour.
  const Seconds start = timeline::FloorTo(moment, timeline::LengthOf(period_));
  const auto buckets = Visible();
  const auto found = std::lower_bound(buckets.begin(), buckets.end(), start,
                                      [](const PeriodTotals& bucket, Seconds at) { return bucket.start < at; });
  return found != buckets.end() && found->start == start ? &*found : nullptr;
}

void TimelineChartPainter::Paint(QPainter& painter, std::optional<TimeSpan> selection) const {
  painter.save();
  painter.setFont(font_);
  painter.setClipRect(area_);
  painter.fillRect(area_, Qt::white);
  const auto buckets = Visible();
  std::int64_t highest = 0;
  for (const PeriodTotals& bucket : buckets) highest = std::max(highest, bucket.volume);
  // The scale follows the buckets in sight, so it can change while panning. The minimum of 100
  // hundredths avoids a top of zero when there is no volume.
  const std::int64_t top = NiceCeiling(std::max<std::int64_t>(highest, 100));

  PaintGrid(painter, top);
  painter.save();
  // Bars partly out of sight must not run into the labels. The inner restore brings back the clip
  // to the whole area for the axis and legend.
  painter.setClipRect(plot_.united(marks_));
  PaintBars(painter, buckets, top);
  PaintPriceChanges(painter);
  if (selection) {
    const double from = XOf(std::min(selection->from, selection->to));
    const double to = XOf(std::max(selection->from, selection->to));
    const QRectF shaded(from, plot_.top(), std::max(1.0, to - from), marks_.bottom() - plot_.top() + 1);
    painter.fillRect(shaded, QColor(51, 153, 255, 60));
    painter.setPen(QColor(51, 153, 255));
    painter.drawRect(shaded);
  }
  painter.restore();
  PaintAxis(painter);
  PaintLegend(painter);
  if (data_.empty()) {
    painter.setPen(kAxisColor);
    const QString nothing = tr("没有可显示的事件。");
    DrawLine(painter, plot_.center().x() - metrics_.advance(nothing) / 2.0, plot_.center().y() - metrics_.height / 2.0,
             nothing);
  }
  painter.restore();
}

void TimelineChartPainter::PaintGrid(QPainter& painter, std::int64_t top) const {
  painter.setPen(kGridColor);
  for (int line = 1; line <= kGridLines; ++line) {
    const int y = plot_.bottom() - plot_.height() * line / kGridLines;
    painter.drawLine(plot_.left(), y, plot_.right(), y);
  }
  painter.setPen(kAxisColor);
  for (int line = 0; line <= kGridLines; ++line) {
    const int y = plot_.bottom() - plot_.height() * line / kGridLines;
    // top is in hundredths and the labels are whole litres: 10000 gives 0, 25, 50, 75 and 100.
    const QString label = QString::number(top * line / kGridLines / 100);
    DrawLine(painter, plot_.left() - 6 - metrics_.advance(label), y - metrics_.height / 2, label);
  }
  painter.drawLine(plot_.left(), plot_.top(), plot_.left(), plot_.bottom());
  painter.drawLine(plot_.left(), plot_.bottom(), plot_.right(), plot_.bottom());
}

void TimelineChartPainter::PaintBars(QPainter& painter, std::span<const PeriodTotals> buckets, std::int64_t top) const {
  const Seconds unit = timeline::LengthOf(period_);
  const double scale = double(plot_.height()) / double(top);
  for (const PeriodTotals& bucket : buckets) {
    const double left = XOf(bucket.start);
    const double width = XOf(bucket.start + unit) - left;
    // Bars of 4 pixels or more leave one pixel free before their neighbour; narrower ones use
    // their full width, but at least one pixel.
    const double barWidth = width >= 4 ? width - 1 : std::max(1.0, width);
    double bottom = plot_.bottom() + 1;
    // What the products below leave over: a volume of 5000 with products of 3000 and 1500 leaves
    // 500 for the grey part on top.
    std::int64_t unassigned = bucket.volume;
    for (const timeline::ProductFigures& product : bucket.products) {
      const double height = double(product.volume) * scale;
      painter.fillRect(QRectF(left, bottom - height, barWidth, height), ProductColor(data_.productIndex(product.product)));
      bottom -= height;
      unassigned -= product.volume;
    }
    // Volume of deliveries whose product is not a valid value.
    if (unassigned > 0) {
      const double height = double(unassigned) * scale;
      painter.fillRect(QRectF(left, bottom - height, barWidth, height), kUnknownProductColor);
    }
    if (bucket.faults > 0) painter.fillRect(QRectF(left, marks_.top(), std::max(2.0, barWidth), marks_.height()), kFaultColor);
  }
}

void TimelineChartPainter::PaintPriceChanges(QPainter& painter) const {
  const auto& changes = data_.priceChanges;
  auto at = std::lower_bound(changes.begin(), changes.end(), visible_.from,
                             [](const timeline::PriceChange& change, Seconds moment) { return change.delivery.time < moment; });
  // The lines are light: many changes must not hide the bars behind them.
  QColor lineColor = kPriceColor;
  lineColor.setAlpha(110);
  QPen pen(lineColor);
  pen.setStyle(Qt::DashLine);
  painter.setPen(pen);
  painter.setBrush(kPriceColor);
  double drawn = -1e9;
  for (; at != changes.end() && at->delivery.time < visible_.to; ++at) {
    // The half pixel centres a one-pixel line on a column, so it stays sharp.
    const double x = std::floor(XOf(at->delivery.time)) + 0.5;
    if (x - drawn < 3) continue;  // changes closer than the lines' spacing share one line
    // Measured from the last line drawn, not the last change skipped: of changes at 100.5, 102.5
    // and 103.5 the first and third are drawn.
    drawn = x;
    painter.setPen(pen);
    painter.drawLine(QPointF(x, plot_.top() + 6), QPointF(x, plot_.bottom()));
    painter.setPen(Qt::NoPen);
    const QPointF triangle[] = {{x - 4, double(plot_.top())}, {x + 4, double(plot_.top())}, {x, plot_.top() + 6.0}};
    painter.drawPolygon(triangle, 3);
  }
  // Paint outlines the selection next with drawRect, which would fill it with the brush set above.
  painter.setBrush(Qt::NoBrush);
}

void TimelineChartPainter::PaintAxis(QPainter& painter) const {
  const double labelPixels = metrics_.advance(QStringLiteral("0000-00-00")) + 16;
  const double secondsPerPixel = double(visible_.to - visible_.from) / plot_.width();
  static constexpr std::array<Seconds, 7> kHourSteps{1, 2, 3, 6, 12, 24, 48};
  static constexpr std::array<Seconds, 10> kDaySteps{1, 2, 7, 14, 28, 56, 91, 182, 364, 728};
  // Ends as the shortest step wide enough for a date label, or the longest one if none is. With
  // labels of 100 pixels and 40 seconds a pixel, one hour spans 90 pixels and two hours 180, so
  // the step is 2 hours.
  Seconds step = 0;
  if (period_ == Period::Hour) {
    for (const Seconds hours : kHourSteps) {
      step = hours * timeline::kSecondsPerHour;
      if (double(step) / secondsPerPixel >= labelPixels) break;
    }
  } else {
    for (const Seconds days : kDaySteps) {
      step = days * timeline::kSecondsPerDay;
      if (double(step) / secondsPerPixel >= labelPixels) break;
    }
  }
  painter.setPen(kAxisColor);
  const int labelTop = marks_.bottom() + 3;
  // Ticks sit on multiples of the step, not at the left edge, so they move with the data while
  // panning. One left of the plot is skipped.
  for (Seconds moment = timeline::FloorTo(visible_.from, step); moment < visible_.to; moment += step) {
    const double x = XOf(moment);
    if (x < plot_.left() - 0.5) continue;
    painter.drawLine(QPointF(x, plot_.bottom()), QPointF(x, plot_.bottom() + 3));
    // An hour's label is its time of day, but at midnight, where the date starts.
    const std::string text = period_ == Period::Hour && moment % timeline::kSecondsPerDay != 0
                                 ? timeline::MomentText(moment).substr(11, 5)
                                 : timeline::DateText(moment);
    const QString label = FromUtf8(text);
    DrawLine(painter, x - metrics_.advance(label) / 2.0, labelTop, label);
  }
}

void TimelineChartPainter::PaintLegend(QPainter& painter) const {
  const int textHeight = metrics_.height;
  const int box = std::max(6, textHeight - 6);
  const int y = area_.top() + 2;
  int x = plot_.left();
  // Draws one entry at x and moves x past it. Entries do not wrap; Paint's clip cuts them at the
  // area's edge.
  const auto entry = [&](const QColor& color, const QString& text, bool line) {
    if (line) {
      painter.setPen(QPen(color, 1, Qt::DashLine));
      painter.drawLine(x + box / 2, y + 2, x + box / 2, y + textHeight - 2);
    } else {
      painter.fillRect(QRect(x, y + (textHeight - box) / 2, box, box), color);
    }
    x += box + 4;
    painter.setPen(Qt::black);
    DrawLine(painter, x, y, text);
    x += metrics_.advance(text) + 12;
  };
  painter.setPen(Qt::black);
  const QString title = period_ == Period::Day ? tr("每日升数") : tr("每小时升数");
  DrawLine(painter, x, y, title);
  x += metrics_.advance(title) + 16;
  // The position in products is what productIndex returns for the bars, so both pick the same
  // colour.
  for (std::size_t i = 0; i < data_.products.size(); ++i) entry(ProductColor(i), tr("油品 %1").arg(data_.products[i]), false);
  entry(kFaultColor, tr("故障"), false);
  entry(kPriceColor, tr("调价"), true);
}

void TimelineChartPainter::DrawLine(QPainter& painter, double x, double top, const QString& text) const {
  // Qt places text given a point by its baseline, hence the ascent.
  painter.drawText(QPointF(x, top + metrics_.ascent), text);
}

// The bucket must be of this painter's period, which decides whether its start is written as a day
// or as an hour's range.
QString TimelineChartPainter::BucketText(const PeriodTotals& bucket) const {
  QString text = period_ == Period::Day
                     ? FromUtf8(timeline::DateText(bucket.start))
                     : FromUtf8(timeline::MomentText(bucket.start).substr(0, 16)) + QStringLiteral(" – ") +
                           FromUtf8(timeline::MomentText(bucket.start + timeline::kSecondsPerHour).substr(11, 5));
  text += QLatin1Char('\n') + tr("交易 %1 笔，升数 %2，金额 %3")
                                  .arg(bucket.deliveries)
                                  .arg(Litres(bucket.volume), Litres(bucket.amount));
  for (const timeline::ProductFigures& product : bucket.products) {
    text += QLatin1Char('\n') + tr("油品 %1：%2 笔，升数 %3，金额 %4")
                                    .arg(product.product)
                                    .arg(product.deliveries)
                                    .arg(Litres(product.volume), Litres(product.amount));
  }
  text += QLatin1Char('\n') + tr("其中离线交易 %1 笔").arg(bucket.offline);
  text += QLatin1Char('\n') + tr("故障 %1 条，调试记录 %2 条").arg(bucket.faults).arg(bucket.debug);
  return text;
}

}  // namespace vesk::ui
