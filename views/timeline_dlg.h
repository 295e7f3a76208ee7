#pragma once
// "时间线": one side's offline deliveries, deliveries, faults and debug records as one list in time
// order (the rows of `vesklog timeline`), under a chart of the volume per day or hour with the
// faults and price changes on the same axis. "查询" reads the side's four histories, "筛选" reads
// them through the pickers' date filter, as the history views do. Selecting a span on the chart
// (Shift and drag) lists only its events; a double-click on the chart or "全部" lists all again.
// A double-click on an event shows it in the view of its kind; Enter opens its record window.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "load_buffer.h"
#include "load_side.h"
#include "timeline_chart_data.h"
#include "timeline_chart_painter.h"
#include "view_frame.h"

class QPushButton;

namespace vesk::ui {

class RecordWindow;
class TimelineChart;

class CTimelineDlg final : public ViewFrame {
  Q_OBJECT

 public:
  static constexpr int kChartHeight = 210;

  explicit CTimelineDlg(MessagePresenter& messages, QWidget* parent = nullptr);

  // The chart under the controls, the list under the chart.
  void LayoutList() override;

  TimelineChart* chart() const { return m_chart; }
  QPushButton* allButton() const { return m_all; }
  int filterRequest() const { return m_nFilterRequest; }
  // The side read by the last query; nullptr before one.
  const timeline::SideTimeline* sideTimeline() const { return m_loaded ? &m_loaded->timeline : nullptr; }
  // The events listed, in list order.
  const std::vector<timeline::Event>& listedEvents() const { return m_listed; }
  // The record window of a kind; nullptr until an event of that kind was first opened.
  RecordWindow* recordWindow(timeline::EventKind kind) const { return m_recordWindows[timeline::IndexOf(kind)]; }

 public slots:
  void OnQuery() override;
  void OnFilter();
  // Asks the owner to show the row's event in the view of its kind, selected.
  void OpenInView(int row);
  // Shows the row's event in the record window of its kind (made on first use).
  void ShowRecord(int row);

 protected:
  void ForgetRows() override;
  // A double-click on a row opens it in its view; Enter and "查看记录…" open the record window.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Query(bool filtered);
  // Lists the events of the span (ends included), or all of them.
  void ListEvents(std::optional<TimeSpan> span);
  void ShowNotices();
  // The record window of the kind showing the row of its history.
  void ShowHistoryRow(timeline::EventKind kind, std::size_t row);

  int m_nFilterRequest = 0;
  std::unique_ptr<timeline::LoadedSide> m_loaded;
  TimelineChartData m_chartData;
  std::vector<timeline::Event> m_listed;
  QString m_loadNotice;  // what the files' loading and decoding had to say
  TimelineChart* m_chart = nullptr;
  QPushButton* m_all = nullptr;
  // The record windows and, for them, the bytes of each history, read right after the rows.
  std::array<RecordWindow*, timeline::kEventKindCount> m_recordWindows{};
  std::array<LoadBuffer, timeline::kEventKindCount> m_bytes;
};

}  // namespace vesk::ui
