// Opens the viewer in Chinese in the working directory, presses through all seven views (the hidden button
// 1005 by code), queries each on side A and saves a picture of the window per view into the folder
// given as the only argument; then, on the transactions, the list's right-click menu over a few
// selected rows and the record window of one of them, and the timeline of side A; given a second
// folder, one with planted faults, the checks view on its side A and the overview of that folder;
// given a third, a later visit of
// the station in the working directory, the comparison with it. On the folder with planted faults
// it then takes the checks view on both sides, the transactions after opening one of their
// findings there (the marked rows and the finding's words under the pointer), and side A's
// transactions in a list window of their own, sorted by the amount. Used by scripts/screenshots.sh
// under Xvfb. Beside the
// transactions' picture it writes where its list's header and rows lie in it (trans-geometry.txt),
// which viewer_header_compare reads to compare the pictures of two platforms.
#include <algorithm>
#include <cstdio>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QThread>
#include <QTimer>

#include "check_dlg.h"
#include "finding.h"
#include "compare_dlg.h"
#include "overview_dlg.h"
#include "list_ctrl_h.h"
#include "main_window_template.h"
#include "message_presenter.h"
#include "record_fields.h"
#include "record_list_window.h"
#include "record_view.h"
#include "record_window.h"
#include "timeline_dlg.h"
#include "ui_language.h"
#include "vesk_log_viewer_dlg.h"

namespace {

class PrintingPresenter final : public vesk::ui::MessagePresenter {
 public:
  using vesk::ui::MessagePresenter::ShowMessage;
  void ShowMessage(QWidget*, const QString& text, const QString& detail) override {
    std::fprintf(stderr, "message: %s %s\n", text.toUtf8().constData(), detail.toUtf8().constData());
  }
};

void Settle(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
}

// Saves the picture, or says why not; false when it could not be saved.
bool Save(const QPixmap& picture, const QDir& out, const QString& name, const QString& what) {
  if (picture.isNull() || !picture.save(out.filePath(name))) {
    std::fprintf(stderr, "could not save %s\n", name.toUtf8().constData());
    return false;
  }
  std::printf("%s: %s\n", name.toUtf8().constData(), what.toUtf8().constData());
  return true;
}

// Rows 2 to 4 selected and the list's menu open over them, taken with the window behind it. The
// menu runs its own loop, so it is taken and closed from a timer inside that loop.
bool SaveContextMenu(vesk::ui::CVeskLogViewerDlg& dialog, vesk::ui::CListCtrlH& list, const QDir& out,
                     const QString& name) {
  auto* model = list.model();
  list.setFocus();
  list.selectionModel()->select(QItemSelection(model->index(2, 0), model->index(4, model->columnCount() - 1)),
                                QItemSelectionModel::ClearAndSelect);
  list.selectionModel()->setCurrentIndex(model->index(3, 0), QItemSelectionModel::NoUpdate);
  Settle(200);
  const QPoint at = list.visualRect(model->index(3, 1)).center();
  bool saved = false;
  QTimer::singleShot(400, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) {
      std::fprintf(stderr, "the list's menu did not open\n");
      return;
    }
    const QRect area = dialog.frameGeometry().united(menu->geometry());
    const QPixmap picture = dialog.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    saved = Save(picture, out, name, QStringLiteral("%1 entries").arg(menu->actions().size()));
    menu->close();
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, list.viewport()->mapToGlobal(at));
  QApplication::sendEvent(list.viewport(), &event);
  return saved;
}

// The record window of the list's row 3, with its end date-time chosen.
bool SaveRecordWindow(vesk::ui::RecordView& view, const QDir& out, const QString& name) {
  view.ShowRecord(3);
  vesk::ui::RecordWindow* window = view.recordWindow();
  const auto fields = view.descriptor().fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].name == "END_DATETIME") window->SelectField(i);
  }
  window->move(0, 60);
  window->fieldsView()->setFocus();
  Settle(300);
  return Save(window->screen()->grabWindow(window->winId()), out, name,
              QStringLiteral("row %1, %2 fields").arg(window->row()).arg(fields.size()));
}

// The checks view on side A of the working directory, its second finding selected.
bool SaveChecksView(vesk::ui::CVeskLogViewerDlg& dialog, const QDir& out, const QString& name) {
  dialog.button(vesk::ui::kChecksButton.id)->click();
  vesk::ui::CCheckDlg& view = *dialog.checksView();
  view.queryButton()->click();
  if (view.list()->GetItemCount() > 2) {
    view.list()->setFocus();
    view.list()->setCurrentIndex(view.list()->model()->index(1, 0));
  }
  Settle(300);
  return Save(dialog.screen()->grabWindow(dialog.winId()), out, name,
              QStringLiteral("%1 findings").arg(view.list()->GetItemCount()));
}

// The overview of the working directory, its files' list focused on side A's transactions.
bool SaveOverviewView(vesk::ui::CVeskLogViewerDlg& dialog, const QDir& out, const QString& name) {
  dialog.button(vesk::ui::kOverviewButton.id)->click();
  vesk::ui::COverviewDlg& view = *dialog.overviewView();
  view.list()->setFocus();
  view.list()->setCurrentIndex(view.list()->model()->index(static_cast<int>(vesk::ViewKind::Transactions), 0));
  Settle(300);
  return Save(dialog.screen()->grabWindow(dialog.winId()), out, name,
              QStringLiteral("%1 findings").arg(view.overview()->findingCount()));
}

// The comparison of the working directory with a later visit's folder, its first finding selected.
bool SaveCompareView(vesk::ui::CVeskLogViewerDlg& dialog, const QString& visit, const QDir& out, const QString& name) {
  dialog.CompareWith(visit);
  vesk::ui::CCompareDlg& view = *dialog.compareView();
  if (view.list()->GetItemCount() > 0) {
    view.list()->setFocus();
    view.list()->setCurrentIndex(view.list()->model()->index(0, 0));
  }
  Settle(300);
  return Save(dialog.screen()->grabWindow(dialog.winId()), out, name,
              QStringLiteral("%1 differences").arg(view.list()->GetItemCount()));
}

// The timeline of side A of the working directory, an event in the middle of the list selected.
bool SaveTimelineView(vesk::ui::CVeskLogViewerDlg& dialog, const QDir& out, const QString& name) {
  dialog.button(vesk::ui::kTimelineButton.id)->click();
  vesk::ui::CTimelineDlg& view = *dialog.timelineView();
  view.queryButton()->click();
  const int rows = view.list()->GetItemCount();
  if (rows > 2) {
    view.list()->setFocus();
    const QModelIndex middle = view.list()->model()->index(rows / 2, 0);
    view.list()->selectionModel()->setCurrentIndex(middle, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view.list()->scrollTo(middle, QAbstractItemView::PositionAtCenter);
  }
  Settle(300);
  return Save(dialog.screen()->grabWindow(dialog.winId()), out, name, QStringLiteral("%1 events").arg(rows));
}

// The checks view on both sides ("全部") of the working directory, side B's first finding
// selected and scrolled to the middle, so side A's findings show above it.
bool SaveChecksBothSides(vesk::ui::CVeskLogViewerDlg& dialog, const QDir& out, const QString& name) {
  // The record window took the activation when it was shown: without it no list has the focus
  // and a selected row looks like any other.
  dialog.activateWindow();
  dialog.button(vesk::ui::kChecksButton.id)->click();
  vesk::ui::CCheckDlg& view = *dialog.checksView();
  view.sideCombo()->setCurrentIndex(vesk::ui::CCheckDlg::kBothSides);
  view.queryButton()->click();
  const auto& findings = view.findings();
  int sideB = -1;
  for (std::size_t i = 0; i < findings.size(); ++i) {
    if (findings[i].side == "B") {
      sideB = static_cast<int>(i);
      break;
    }
  }
  if (sideB < 0) {
    std::fprintf(stderr, "the checks found nothing on side B\n");
    return false;
  }
  view.list()->setFocus();
  const QModelIndex first = view.list()->model()->index(sideB, 0);
  view.list()->selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  view.list()->scrollTo(first, QAbstractItemView::PositionAtCenter);
  Settle(300);
  return Save(dialog.screen()->grabWindow(dialog.winId()), out, name,
              QStringLiteral("%1 findings, side B's from row %2").arg(findings.size()).arg(sideB));
}

// From the checks view on both sides, the first finding about a field of a transaction opened: the
// transactions view with its row selected, the field's cell current and the pointer resting on
// that cell, so its words show beside the amber marks. Taken from the screen, tooltip and all.
bool SaveFindingMarked(vesk::ui::CVeskLogViewerDlg& dialog, const QDir& out, const QString& name) {
  vesk::ui::CCheckDlg& checks = *dialog.checksView();
  const auto& findings = checks.findings();
  int opened = -1;
  for (std::size_t i = 0; i < findings.size(); ++i) {
    if (findings[i].kind == vesk::ViewKind::Transactions && findings[i].record && !findings[i].field.empty()) {
      opened = static_cast<int>(i);
      break;
    }
  }
  if (opened < 0) {
    std::fprintf(stderr, "the checks found nothing about a transaction's field\n");
    return false;
  }
  const vesk::checks::Finding finding = findings[static_cast<std::size_t>(opened)];
  checks.OpenFinding(opened);
  vesk::ui::CListCtrlH& list = *dialog.view(vesk::ViewKind::Transactions)->list();
  const QModelIndex current = list.currentIndex();
  const QString title = list.model()->headerData(current.column(), Qt::Horizontal).toString();
  if (!current.isValid() || static_cast<std::size_t>(current.row()) != *finding.record ||
      title != QString::fromStdString(finding.field)) {
    std::fprintf(stderr, "opening the finding did not select record %zu, %s\n", *finding.record, finding.field.c_str());
    return false;
  }
  list.scrollTo(current, QAbstractItemView::PositionAtCenter);
  list.setFocus();
  Settle(300);
  const QPoint at = list.visualRect(current).center();
  QHelpEvent help(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
  QApplication::sendEvent(list.viewport(), &help);
  Settle(500);
  const QRect area = dialog.frameGeometry();
  const QPixmap picture = dialog.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
  return Save(picture, out, name,
              QStringLiteral("side %1, record %2, %3").arg(QString::fromUtf8(finding.side.data(), 1)).arg(*finding.record).arg(title));
}

// Side A's transactions of the working directory in a list window of their own, 1000 × 600,
// sorted by the amount, largest first, its first three rows selected so the status line counts
// them. The window is closed after.
bool SaveListWindow(vesk::ui::CVeskLogViewerDlg& dialog, const QDir& out, const QString& name) {
  dialog.button(1001)->click();
  vesk::ui::RecordView& view = *dialog.view(vesk::ViewKind::Transactions);
  view.sideCombo()->setCurrentIndex(0);
  view.queryButton()->click();
  vesk::ui::RecordListWindow* window = view.OpenInNewWindow();
  if (window == nullptr) {
    std::fprintf(stderr, "side A lists no transaction\n");
    return false;
  }
  int amount = -1;
  for (int column = 0; column < window->rowModel()->columnCount(); ++column) {
    if (window->rowModel()->headerData(column, Qt::Horizontal).toString() == QLatin1String("TR_AMOUNT")) amount = column;
  }
  if (amount < 0) {
    std::fprintf(stderr, "the list window has no TR_AMOUNT column\n");
    window->close();
    return false;
  }
  window->resize(1000, 600);
  window->move(0, 0);
  window->table()->sortByColumn(amount, Qt::DescendingOrder);
  auto* model = window->table()->model();
  window->table()->setFocus();
  window->table()->selectionModel()->select(QItemSelection(model->index(0, 0), model->index(2, model->columnCount() - 1)),
                                            QItemSelectionModel::ClearAndSelect);
  window->table()->selectionModel()->setCurrentIndex(model->index(0, amount), QItemSelectionModel::NoUpdate);
  Settle(200);
  // Scrolled to the amount, the list starts at a column's edge rather than inside a title.
  const QHeaderView* header = window->table()->horizontalHeader();
  const int wanted = header->sectionPosition(amount) + header->sectionSize(amount) - window->table()->viewport()->width();
  int left = 0;
  for (int place = 0; place < header->count() && left < wanted; ++place) {
    left = header->sectionPosition(header->logicalIndex(place));
  }
  window->table()->horizontalScrollBar()->setValue(std::max(0, left));
  Settle(300);
  const bool saved = Save(window->screen()->grabWindow(window->winId()), out, name, window->statusLabel()->text());
  window->close();
  return saved;
}

// The header's and the list viewport's rectangles in the window's picture, one per line:
// "header X Y W H" and "rows X Y W H".
bool SaveGeometry(vesk::ui::CVeskLogViewerDlg& dialog, vesk::ui::CListCtrlH& list, const QDir& out) {
  QFile file(out.filePath(QStringLiteral("trans-geometry.txt")));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
    std::fprintf(stderr, "could not save trans-geometry.txt\n");
    return false;
  }
  const auto line = [&](const char* what, const QWidget* widget) {
    const QPoint at = widget->mapTo(&dialog, QPoint(0, 0));
    file.write(QStringLiteral("%1 %2 %3 %4 %5\n")
                   .arg(QLatin1String(what))
                   .arg(at.x())
                   .arg(at.y())
                   .arg(widget->width())
                   .arg(widget->height())
                   .toLatin1());
  };
  line("header", list.header()->viewport());
  line("rows", list.viewport());
  return file.flush();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("VeskLogViewer"));
  // The pictures show the Chinese texts, whatever the machine's language.
  vesk::ui::UseUiLanguage(app, vesk::ui::UiLanguage::Chinese);
  if (argc < 2 || argc > 4) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR [PLANTED_DIR [VISIT_DIR]] (run in the folder of the logs)\n", argv[0]);
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  PrintingPresenter messages;
  vesk::ui::CVeskLogViewerDlg dialog(messages);
  dialog.show();
  dialog.activateWindow();
  Settle(300);

  int failures = 0;
  int index = 1;
  for (const auto& entry : vesk::ui::kNavigationButtons) {
    if (entry.visible) {
      dialog.button(entry.id)->click();
    } else {
      dialog.OpenView(entry.view);
    }
    vesk::ui::RecordView* view = dialog.view(entry.view);
    view->queryButton()->click();
    // Select a row so the pictures show the highlight and the focus rectangle too.
    if (view->list()->GetItemCount() > 2) {
      view->list()->setFocus();
      view->list()->setCurrentIndex(view->list()->model()->index(1, 0));
    }
    Settle(300);
    const QString name = QStringLiteral("%1-%2.png")
                             .arg(index++, 2, 10, QLatin1Char('0'))
                             .arg(QString::fromUtf8(view->descriptor().cliName.data(),
                                                    static_cast<qsizetype>(view->descriptor().cliName.size())));
    if (!Save(dialog.screen()->grabWindow(dialog.winId()), out, name,
              QStringLiteral("%1 rows").arg(view->list()->GetItemCount()))) {
      ++failures;
    }
    if (entry.view == vesk::ViewKind::Transactions && !SaveGeometry(dialog, *view->list(), out)) ++failures;
  }

  // The transactions again, for the list's menu and the record window.
  dialog.button(1001)->click();
  vesk::ui::RecordView* transactions = dialog.view(vesk::ViewKind::Transactions);
  Settle(300);
  if (!SaveContextMenu(dialog, *transactions->list(), out, QStringLiteral("08-context-menu.png"))) ++failures;
  if (!SaveRecordWindow(*transactions, out, QStringLiteral("09-record-window.png"))) ++failures;
  transactions->recordWindow()->hide();
  if (!SaveTimelineView(dialog, out, QStringLiteral("11-timeline.png"))) ++failures;
  if (argc == 4 && !SaveCompareView(dialog, QString::fromLocal8Bit(argv[3]), out, QStringLiteral("12-compare.png"))) {
    ++failures;
  }
  if (argc >= 3) {
    // Read from the working directory, so the caption stays as in the other pictures.
    QDir::setCurrent(QString::fromLocal8Bit(argv[2]));
    if (!SaveChecksView(dialog, out, QStringLiteral("10-checks.png"))) ++failures;
    if (!SaveOverviewView(dialog, out, QStringLiteral("13-overview.png"))) ++failures;
    if (!SaveChecksBothSides(dialog, out, QStringLiteral("15-checks-both-sides.png"))) ++failures;
    if (!SaveFindingMarked(dialog, out, QStringLiteral("16-finding-marked.png"))) ++failures;
    if (!SaveListWindow(dialog, out, QStringLiteral("14-list-window.png"))) ++failures;
  }
  return failures == 0 ? 0 : 1;
}
