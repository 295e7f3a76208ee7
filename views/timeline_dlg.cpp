/*
 * Loads one side's histories, shows them as a chart above a list of events, and narrows the list
 * to the span selected in the chart. Query forgets the old state, loads, keeps each history's
 * bytes, rebuilds the chart's data and fills the list through ListEvents, which also runs when the
 * selection changes. m_listed mirrors the list row by row, so that a row number leads to its
 * event, and from there to the record's own view or to a record window kept per kind of history.
 */
#include "timeline_dlg.h"

#include <algorithm>
#include <array>

#include <QDateTimeEdit>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "core_text_language.h"
#include "event_columns.h"
#include "list_ctrl_h.h"
#include "load_log_file.h"
#include "message_presenter.h"
#include "path_text.h"
#include "record_view.h"
#include "record_window.h"
#include "timeline_chart.h"
#include "timeline_rows.h"
#include "translated_text.h"
#include "utf8_text.h"

namespace vesk::ui {
namespace {

using timeline::Event;

constexpr int kChartGap = 4;

}  // namespace

CTimelineDlg::CTimelineDlg(MessagePresenter& messages, QWidget* parent)
    : ViewFrame(kTimelineTemplateId, TimelineTemplate(), TranslatedText(kViewNameContext, kTimelineViewName),
                timeline::kEventColumns, ColumnWidths{Align::Left, kEventColumnPixels}, messages, parent) {
  connect(filterButton(), &QPushButton::clicked, this, &CTimelineDlg::OnFilter);
  m_chart = new TimelineChart(this);
  // The chart keeps this pointer, so m_chartData is refilled in place and handed over again after
  // each change.
  m_chart->SetData(&m_chartData);
  m_all = new QPushButton(tr("全部"), this);
  m_all->setAutoDefault(false);
  m_all->setEnabled(false);
  m_all->setToolTip(tr("列出所有事件（或在图上双击）"));
  connect(m_all, &QPushButton::clicked, m_chart, &TimelineChart::ClearSelection);
  connect(m_chart, &TimelineChart::selectionChanged, this, [this](std::optional<TimeSpan> span) {
    m_all->setEnabled(span.has_value());
    // A span can be dragged before anything is loaded, as the chart has data from the start, if
    // empty; ListEvents needs m_loaded.
    if (m_loaded) ListEvents(span);
  });
  FitTimeColumn(*list());
  connect(list(), &CListCtrlH::rowOpened, this, &CTimelineDlg::ShowRecord);
  list()->viewport()->installEventFilter(this);
}

void CTimelineDlg::LayoutList() {
  ViewFrame::LayoutList();
  // The base class has given the list the whole place; this copy of it is divided between chart
  // and list.
  const QRect listPlace = list()->geometry();
  m_chart->setGeometry(listPlace.left(), listPlace.top(), listPlace.width(), kChartHeight);
  const QSize button = m_all->sizeHint();
  m_all->setGeometry(listPlace.right() - button.width() - 4, listPlace.top() + 2, button.width(), button.height());
  const int listTop = listPlace.top() + kChartHeight + kChartGap;
  // QRect's bottom is top + height - 1: a place with top 100 and height 500 ends at 599, so the 1
  // is added back.
  list()->setGeometry(listPlace.left(), listTop, listPlace.width(), listPlace.bottom() + 1 - listTop);
}

void CTimelineDlg::OnFilter() {
  // Holds for the query that follows; Query sets it back to 0 at its end, so a query started
  // otherwise is unfiltered.
  m_nFilterRequest = 1;
  OnQuery();
}

void CTimelineDlg::OnQuery() { Query(m_nFilterRequest == 1); }

void CTimelineDlg::Query(bool filtered) {
  // Runs first because record windows may still show rows of the load about to be replaced.
  ForgetRows();
  const DateFilter filter{PickerText(*startPicker()), PickerText(*endPicker())};
  m_loaded = std::make_unique<timeline::LoadedSide>(
      timeline::LoadSide(folder(), side(), timeline::kAllKinds, filtered ? &filter : nullptr));
  // The bytes behind the rows, for the record windows: those they were decoded from.
  for (timeline::HistoryFile& file : m_loaded->files) m_bytes[timeline::IndexOf(file.kind)] = std::move(file.bytes);
  // A history that cannot be read is reported as its own view reports it; the others are listed.
  if (const timeline::HistoryFile* failed = m_loaded->firstFailure()) {
    messages().ShowMessage(this, LogText(LoadFailureMessage(*failed->failure)),
                           FromUtf8(PathText(failed->path.filename())) + QStringLiteral(": ") + FromUtf8(failed->reason));
  }
  for (const timeline::HistoryFile& file : m_loaded->files) {
    if (file.notice.empty()) continue;
    if (!m_loadNotice.isEmpty()) m_loadNotice += QLatin1Char(' ');
    m_loadNotice += FromUtf8(PathText(file.path.filename())) + QStringLiteral(": ") + LogText(file.notice);
  }
  if (filtered && filter.start > filter.end) {
    if (!m_loadNotice.isEmpty()) m_loadNotice += QLatin1Char(' ');
    m_loadNotice += tr("开始时间 %1 晚于结束时间 %2：没有记录在此范围内。")
                        .arg(startPicker()->dateTime().toString(QString::fromLatin1(kPickerFormat)),
                             endPicker()->dateTime().toString(QString::fromLatin1(kPickerFormat)));
  } else if (!m_loaded->anyPresent()) {
    m_loadNotice = tr("此加油点没有交易、故障或调试记录文件。");
  }
  m_chartData = MakeChartData(m_loaded->timeline);
  // Resets the chart's selection without a signal, so the button and the list are brought up to
  // date here.
  m_chart->SetData(&m_chartData);
  m_all->setEnabled(false);
  ListEvents(std::nullopt);
  m_nFilterRequest = 0;
}

void CTimelineDlg::ListEvents(std::optional<TimeSpan> span) {
  const timeline::SideTimeline& side = m_loaded->timeline;
  const timeline::Language language = CoreTextLanguage();
  m_listed.clear();
  if (!span) {
    // The command line's rows, to the byte.
    const timeline::SideTimeline* sides[] = {&side};
    list()->SetRows(timeline::EventRows(sides, language));
    // The order must match the rows above, placed events first and then the unplaced ones, or a
    // row would open another event.
    m_listed.assign(side.events().begin(), side.events().end());
    m_listed.insert(m_listed.end(), side.unplaced().begin(), side.unplaced().end());
  } else {
    // Only placed events have a time to be in a span.
    const auto events = side.events();
    // Both ends count: a span from 100 to 200 keeps events at 100 and at 200. The searches rely on
    // the events being in time order.
    const auto first = std::lower_bound(events.begin(), events.end(), span->from,
                                        [](const Event& event, timeline::Seconds at) { return event.time < at; });
    const auto end = std::upper_bound(first, events.end(), span->to,
                                      [](timeline::Seconds at, const Event& event) { return at < event.time; });
    m_listed.assign(first, end);
    RowTable rows(timeline::kEventColumns.size());
    for (const Event& event : m_listed) timeline::AppendEventRow(side, event, language, rows);
    list()->SetRows(std::move(rows));
  }
  // Puts the label back to the load's notices first, so that the text added for a span does not
  // pile up with each selection.
  ShowNotices();
  if (span) {
    QString text = noticeLabel()->text();
    if (!text.isEmpty()) text += QLatin1Char(' ');
    noticeLabel()->setText(text + tr("只列出 %1 至 %2 的 %3 个事件。")
                                      .arg(FromUtf8(timeline::MomentText(span->from)),
                                           FromUtf8(timeline::MomentText(span->to)))
                                      .arg(m_listed.size()));
  }
}

void CTimelineDlg::ShowNotices() { noticeLabel()->setText(m_loadNotice); }

void CTimelineDlg::ForgetRows() {
  // The windows let go first, as they were given rows from m_loaded and bytes from m_bytes, both
  // released below. They are kept for reuse; a kind not opened yet has none.
  for (RecordWindow* window : m_recordWindows) {
    if (window != nullptr) window->Forget();
  }
  ViewFrame::ForgetRows();
  m_listed.clear();
  m_loadNotice.clear();
  m_chartData = TimelineChartData{};
  m_chart->SetData(&m_chartData);
  m_all->setEnabled(false);
  m_loaded.reset();
  m_bytes = {};
}

void CTimelineDlg::OpenInView(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= m_listed.size() || !m_loaded) return;
  const Event& event = m_listed[static_cast<std::size_t>(row)];
  emit recordOpened(timeline::ViewOf(event.kind), FromUtf8(m_loaded->timeline.side()), event.record, false);
}

void CTimelineDlg::ShowRecord(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= m_listed.size()) return;
  SelectRow(row);
  const Event& event = m_listed[static_cast<std::size_t>(row)];
  // event.row counts within the history of its kind, unlike row, which counts in the list.
  ShowHistoryRow(event.kind, event.row);
}

void CTimelineDlg::ShowHistoryRow(timeline::EventKind kind, std::size_t row) {
  const RowTable* rows = m_loaded ? m_loaded->timeline.rows(kind) : nullptr;
  if (rows == nullptr || row >= rows->rowCount()) return;
  // A reference to the slot, so a window created here is kept and reused for its kind.
  RecordWindow*& window = m_recordWindows[timeline::IndexOf(kind)];
  if (window == nullptr) {
    window = new RecordWindow(timeline::DescriptorOf(kind), this);
    // Up and Down step through the history's rows; the list follows when it holds the event.
    connect(window, &RecordWindow::rowRequested, this, [this, kind](int next) {
      // Steps past the last row are stopped by ShowHistoryRow's own check against the row count.
      if (next < 0) return;
      ShowHistoryRow(kind, static_cast<std::size_t>(next));
      for (std::size_t i = 0; i < m_listed.size(); ++i) {
        if (m_listed[i].kind == kind && m_listed[i].row == static_cast<std::uint32_t>(next)) SelectRow(static_cast<int>(i));
      }
    });
    connect(window, &RecordWindow::recordOpened, this,
            [this](ViewKind view, const QString& side, std::size_t record) { emit recordOpened(view, side, record, true); });
  }
  const LoadBuffer& bytes = m_bytes[timeline::IndexOf(kind)];
  // Set on each call, because the window outlives a query and the folder or side may differ by
  // then.
  window->SetOrigin(folder(), std::string(m_loaded->timeline.side()));
  window->ShowRow(*rows, ByteSpan(bytes.data(), bytes.size()), row);
  window->show();
  window->raise();
  window->activateWindow();
}

bool CTimelineDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list()->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QModelIndex hit = list()->indexAt(mouse->position().toPoint());
    if (hit.isValid() && mouse->button() == Qt::LeftButton) {
      SelectRow(hit.row());
      OpenInView(hit.row());
      // Keeps the double-click from the list, which would otherwise handle it as well.
      return true;
    }
  }
  return ViewFrame::eventFilter(watched, event);
}

}  // namespace vesk::ui
