#pragma once
// The timeline's chart as a widget: TimelineChartPainter over the span in sight. The mouse wheel
// zooms around the cursor, dragging pans, dragging with Shift held selects a span (which the view
// filters its list to) and a double-click forgets the selection. Resting the mouse on a bar shows
// that day's or hour's figures.
#include <optional>

#include <QWidget>

#include "timeline_chart_data.h"
#include "timeline_chart_painter.h"

namespace vesk::ui {

class TimelineChart final : public QWidget {
  Q_OBJECT

 public:
  // Zoomed in no further than this: a few hours fill the chart.
  static constexpr timeline::Seconds kShortestSpan = 6 * timeline::kSecondsPerHour;

  explicit TimelineChart(QWidget* parent = nullptr);

  // Shows data (which must outlive the chart or be replaced first), all of it in sight, nothing
  // selected.
  void SetData(const TimelineChartData* data);
  const TimelineChartData* data() const { return data_; }

  TimeSpan visibleSpan() const { return visible_; }
  void SetVisibleSpan(TimeSpan span);
  // Every day of the data in sight.
  void ShowAll();
  // The span selected with Shift and the mouse, ends included, in time order.
  std::optional<TimeSpan> selection() const { return selection_; }
  void ClearSelection();

  // The painter of what is shown now, laid out on the widget.
  TimelineChartPainter Painter() const;

 signals:
  // The selection changed; none: every event again.
  void selectionChanged(std::optional<vesk::ui::TimeSpan> selection);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  enum class Drag { None, Pan, Select };

  // The span the data covers, with a little room on each side.
  TimeSpan Extent() const;

  const TimelineChartData* data_ = nullptr;
  TimeSpan visible_{0, timeline::kSecondsPerDay};
  std::optional<TimeSpan> selection_;
  Drag drag_ = Drag::None;
  double dragStartX_ = 0;
  TimeSpan dragStartSpan_;
  timeline::Seconds selectStart_ = 0;
  std::optional<TimeSpan> dragging_;  // the selection being made
};

}  // namespace vesk::ui
