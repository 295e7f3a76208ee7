/*
 * Turns mouse and wheel input into a visible time span and a selected one, and draws through a
 * TimelineChartPainter built anew for each use from the current data, span, widget size and font.
 * Changes of the visible span go through SetVisibleSpan, which clamps it to the data's extent. A
 * drag starts on press, follows the moves and ends on release, with drag_ telling whether it pans
 * or selects. The selection in progress lives in dragging_ and becomes selection_, announced by
 * selectionChanged, only on release.
 */
#include "timeline_chart.h"

#include <algorithm>
#include <cmath>

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

namespace vesk::ui {

using timeline::Seconds;

TimelineChart::TimelineChart(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
  setFocusPolicy(Qt::NoFocus);
}

// Drops the selection without emitting selectionChanged, so the caller must bring its own state
// into line. Call it again after changing the data in place, since the visible span is worked out
// here.
void TimelineChart::SetData(const TimelineChartData* data) {
  data_ = data;
  selection_.reset();
  dragging_.reset();
  drag_ = Drag::None;
  ShowAll();
}

TimeSpan TimelineChart::Extent() const {
  if (data_ == nullptr || data_->empty()) return {0, timeline::kSecondsPerDay};
  // A fiftieth of the data, but no less than an hour: 100 days get 2 days on each side, a single
  // day gets the hour.
  const Seconds room = std::max<Seconds>((data_->last - data_->first) / 50, timeline::kSecondsPerHour);
  return {data_->first - room, data_->last + room};
}

void TimelineChart::ShowAll() { SetVisibleSpan(Extent()); }

void TimelineChart::SetVisibleSpan(TimeSpan span) {
  const TimeSpan extent = Extent();
  // Keeps the clamp's upper bound from falling below its lower one, which std::clamp does not
  // allow.
  const Seconds longest = std::max(extent.to - extent.from, kShortestSpan);
  const Seconds length = std::clamp(span.to - span.from, kShortestSpan, longest);
  // Neither end wanders off the data further than the extent's room.
  Seconds from = std::clamp(span.from, extent.from, std::max(extent.from, extent.to - length));
  visible_ = {from, from + length};
  update();
}

void TimelineChart::ClearSelection() {
  if (!selection_) return;
  selection_.reset();
  update();
  emit selectionChanged(std::nullopt);
}

TimelineChartPainter TimelineChart::Painter() const {
  // The painter keeps a reference, so the empty data must outlive this call.
  static const TimelineChartData kNothing;
  return TimelineChartPainter(data_ != nullptr ? *data_ : kNothing, visible_, rect(), font());
}

void TimelineChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Painter().Paint(painter, dragging_ ? dragging_ : selection_);
}

void TimelineChart::wheelEvent(QWheelEvent* event) {
  const double steps = event->angleDelta().y() / 120.0;
  if (steps == 0 || data_ == nullptr) return;
  const TimelineChartPainter painter = Painter();
  const double x = event->position().x();
  const Seconds anchor = painter.TimeAt(x);
  // One notch forward turns 100 hours into 80, one notch back turns them into 125.
  const double factor = std::pow(0.8, steps);  // forward zooms in
  const Seconds length = std::max<Seconds>(1, std::llround(double(visible_.to - visible_.from) * factor));
  // The moment under the cursor stays under it.
  const double share = (x - painter.plot().left()) / std::max(1, painter.plot().width());
  const Seconds from = anchor - std::llround(share * double(length));
  SetVisibleSpan({from, from + length});
  event->accept();
}

void TimelineChart::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || data_ == nullptr) return;
  dragStartX_ = event->position().x();
  if (event->modifiers() & Qt::ShiftModifier) {
    drag_ = Drag::Select;
    selectStart_ = Painter().TimeAt(dragStartX_);
    dragging_ = TimeSpan{selectStart_, selectStart_};
  } else {
    drag_ = Drag::Pan;
    dragStartSpan_ = visible_;
    setCursor(Qt::ClosedHandCursor);
  }
}

void TimelineChart::mouseMoveEvent(QMouseEvent* event) {
  const double x = event->position().x();
  if (drag_ == Drag::Pan) {
    const TimelineChartPainter painter = Painter();
    const double secondsPerPixel = double(visible_.to - visible_.from) / std::max(1, painter.plot().width());
    const Seconds shift = std::llround((x - dragStartX_) * secondsPerPixel);
    // Shifted from the span at the press, not the latest one, so rounding does not add up. At 10
    // seconds a pixel, 30 pixels to the right show 300 seconds earlier.
    SetVisibleSpan({dragStartSpan_.from - shift, dragStartSpan_.to - shift});
  } else if (drag_ == Drag::Select) {
    const Seconds at = Painter().TimeAt(x);
    dragging_ = TimeSpan{std::min(selectStart_, at), std::max(selectStart_, at)};
    update();
  }
}

void TimelineChart::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (drag_ == Drag::Select) {
    // Takes the release point into dragging_ before it is kept.
    mouseMoveEvent(event);
    // A click with Shift is no span.
    const bool span = std::abs(event->position().x() - dragStartX_) >= 2;
    if (span) selection_ = dragging_;
    dragging_.reset();
    update();
    if (span) emit selectionChanged(selection_);
  }
  drag_ = Drag::None;
  unsetCursor();
}

// Replaces QWidget's handler, which would pass the second press on as the start of a drag.
void TimelineChart::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) ClearSelection();
}

bool TimelineChart::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const TimelineChartPainter painter = Painter();
    if (const timeline::PeriodTotals* bucket = painter.BucketAt(help->pos())) {
      QToolTip::showText(help->globalPos(), painter.BucketText(*bucket), this);
    } else {
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }
  return QWidget::event(event);
}

}  // namespace vesk::ui
