// The viewer's "查询" of a transaction file of the largest accepted size (2,097,151 bytes), from the
// button press until the rows are in the model and one frame of the list is painted, beside the
// core's own load and decode of the same file in the same run; the heap the rows add; and painting
// the last screen of rows against painting the first; copying every row to the clipboard, exporting
// them to CSV and opening the record window on that file; sorting those rows in a list window of
// their own by a column. Runs on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QTableView>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollBar>

#include "list_ctrl_h.h"
#include "load_log_file.h"
#include "message_presenter.h"
#include "record_list_window.h"
#include "record_window.h"
#include "row_export.h"
#include "sorted_rows_model.h"
#include "station.h"
#include "view_dialogs.h"

namespace {

// A station with max-size histories, written once per run into a folder that becomes the working
// directory.
void PrepareWorkingDirectory() {
  static const bool ready = [] {
    const auto dir = std::filesystem::temp_directory_path() / "vesk_viewer_bench";
    vesk::samplegen::WriteFiles(dir, vesk::samplegen::GenerateStation({.maxSize = true}));
    std::filesystem::current_path(dir);
    return true;
  }();
  (void)ready;
}

class CountingPresenter final : public vesk::ui::MessagePresenter {
 public:
  void ShowMessage(QWidget*, const QString&, const QString&) override { ++count; }
  int count = 0;
};

// A transaction view as the main window shows it: on the view area, its list laid out.
struct ShownView {
  CountingPresenter messages;
  vesk::ui::CRecordDlg view{messages};

  ShownView() {
    view.setGeometry(0, 0, 887, 634);
    view.LayoutList();
    view.show();
    QApplication::processEvents();
  }

  void PaintOneFrame() { view.list()->viewport()->repaint(); }
};

std::size_t HeapInUse() {
#if defined(__GLIBC__)
  return mallinfo2().uordblks;
#else
  return 0;
#endif
}

void BM_CoreLoadAndDecode(benchmark::State& state) {
  PrepareWorkingDirectory();
  const auto& view = vesk::Describe(vesk::ViewKind::Transactions);
  // Like the list, keep the rows of one query until the next replaces them, so both sides of the
  // comparison allocate and free alike.
  vesk::DecodeResult kept{vesk::RowTable(), {}};
  for (auto _ : state) {
    kept.rows = vesk::RowTable();
    const vesk::LoadResult loaded = vesk::LoadLogFile(view.prefix, "A");
    kept = vesk::DecodeView(view, loaded.data(), nullptr);
    benchmark::DoNotOptimize(kept.rows.textBytes());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * std::int64_t{vesk::kMaxLogFileSize});
}
BENCHMARK(BM_CoreLoadAndDecode)->Unit(benchmark::kMillisecond);

void BM_ViewerQueryUntilPainted(benchmark::State& state) {
  PrepareWorkingDirectory();
  ShownView shown;
  for (auto _ : state) {
    shown.view.queryButton()->click();
    shown.PaintOneFrame();
  }
  if (shown.messages.count != 0 || shown.view.list()->GetItemCount() != 16132) state.SkipWithError("query failed");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * std::int64_t{vesk::kMaxLogFileSize});
}
BENCHMARK(BM_ViewerQueryUntilPainted)->Unit(benchmark::kMillisecond);

// What one query leaves on the heap: the rows in the model and the list's own row bookkeeping.
void BM_ViewerQueryHeapAdded(benchmark::State& state) {
  PrepareWorkingDirectory();
  for (auto _ : state) {
    ShownView shown;
    const std::size_t before = HeapInUse();
    shown.view.queryButton()->click();
    shown.PaintOneFrame();
    const std::size_t after = HeapInUse();
    state.counters["heap_added_MB"] = static_cast<double>(after - before) / 1e6;
    state.counters["heap_added_per_file_byte"] =
        static_cast<double>(after - before) / static_cast<double>(vesk::kMaxLogFileSize);
  }
}
BENCHMARK(BM_ViewerQueryHeapAdded)->Unit(benchmark::kMillisecond)->Iterations(3);

// Painting a full screen of rows at the top of the list and at its end.
void BM_PaintScreen(benchmark::State& state) {
  PrepareWorkingDirectory();
  ShownView shown;
  shown.view.queryButton()->click();
  shown.PaintOneFrame();
  auto* list = shown.view.list();
  if (state.range(0) == 0) {
    list->scrollToTop();
  } else {
    list->scrollToBottom();
    list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
  }
  QApplication::processEvents();
  for (auto _ : state) shown.PaintOneFrame();
  state.SetLabel(state.range(0) == 0 ? "first rows" : "last rows, last columns");
}
BENCHMARK(BM_PaintScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Ctrl+C with every row selected: the titles and 16,132 rows as tab-separated text, on the clipboard.
void BM_CopyAllRows(benchmark::State& state) {
  PrepareWorkingDirectory();
  ShownView shown;
  shown.view.queryButton()->click();
  auto* list = shown.view.list();
  list->selectAll();
  for (auto _ : state) list->CopySelectedRows();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(list->rowModel()->rows().textBytes()));
}
BENCHMARK(BM_CopyAllRows)->Unit(benchmark::kMillisecond);

// "导出…" of every row as CSV with a byte order mark, into a file under the bench's folder.
void BM_ExportAllRowsCsv(benchmark::State& state) {
  PrepareWorkingDirectory();
  ShownView shown;
  shown.view.queryButton()->click();
  const QString path = QDir::current().filePath(QStringLiteral("export_bench.csv"));
  for (auto _ : state) {
    if (!shown.view.ExportTo(path, vesk::ui::kExportChoices[0].form)) state.SkipWithError("export failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(QFileInfo(path).size()));
}
BENCHMARK(BM_ExportAllRowsCsv)->Unit(benchmark::kMillisecond);

// A double-click's work: the record window filled with another row's record, and painted (arg 1)
// or not (arg 0). The window is made by the first open, before the timing.
void BM_OpenRecordWindow(benchmark::State& state) {
  PrepareWorkingDirectory();
  ShownView shown;
  shown.view.queryButton()->click();
  shown.view.ShowRecord(0);
  QApplication::processEvents();
  auto* window = shown.view.recordWindow();
  int row = 0;
  for (auto _ : state) {
    row = (row + 7919) % shown.view.list()->GetItemCount();
    shown.view.ShowRecord(row);
    if (state.range(0) == 1) window->repaint();
  }
  state.SetLabel(state.range(0) == 1 ? "filled and painted" : "filled");
}
BENCHMARK(BM_OpenRecordWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The columns sorted: an amount (decimals), the end date-time and the delivery mode (a text).
constexpr int kSortColumns[] = {6, 24, 14};
const char* SortColumnName(int column) { return column == 6 ? "TR_AMOUNT" : column == 24 ? "END_DATETIME" : "TR_DELIVERY_MODE"; }

// A click on a title the first time: each of the column's 16,132 cells read into a key, and the
// rows ordered by them; as a list window's model does it, over the window's own rows.
void BM_ListWindowFirstSort(benchmark::State& state) {
  PrepareWorkingDirectory();
  ShownView shown;
  shown.view.queryButton()->click();
  vesk::ui::RecordListWindow* window = shown.view.OpenInNewWindow();
  const auto& descriptor = shown.view.descriptor();
  const auto typeOf = [&descriptor](std::size_t row, std::size_t column) { return descriptor.cellType(row, column); };
  const int column = static_cast<int>(state.range(0));
  for (auto _ : state) {
    vesk::ui::SortedRowsModel sorted(window->rowModel(), typeOf);
    sorted.sort(column, Qt::AscendingOrder);
    benchmark::DoNotOptimize(sorted.order().data());
  }
  if (window->rowModel()->rowCount() != 16132) state.SkipWithError("query failed");
  state.SetLabel(SortColumnName(column));
  window->close();
}
BENCHMARK(BM_ListWindowFirstSort)->Arg(kSortColumns[0])->Arg(kSortColumns[1])->Arg(kSortColumns[2])->Unit(benchmark::kMillisecond);

// Clicks on a title after the first, as the user sees them: the window's table sorted the other
// way (the keys kept) and one frame of it painted.
void BM_ListWindowSortAndPaint(benchmark::State& state) {
  PrepareWorkingDirectory();
  ShownView shown;
  shown.view.queryButton()->click();
  vesk::ui::RecordListWindow* window = shown.view.OpenInNewWindow();
  window->resize(1280, 600);
  QApplication::processEvents();
  const int column = static_cast<int>(state.range(0));
  QTableView* table = window->table();
  table->sortByColumn(column, Qt::AscendingOrder);
  bool down = true;
  for (auto _ : state) {
    table->sortByColumn(column, down ? Qt::DescendingOrder : Qt::AscendingOrder);
    table->viewport()->repaint();
    down = !down;
  }
  state.SetLabel(SortColumnName(column));
  window->close();
}
BENCHMARK(BM_ListWindowSortAndPaint)->Arg(kSortColumns[0])->Arg(kSortColumns[1])->Arg(kSortColumns[2])->Unit(benchmark::kMillisecond);

// The offscreen platform says, at every show of the record window, what it cannot do for a window;
// that says nothing about the timings and would bury them.
void QuietPlatformWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support"))) return;
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietPlatformWarnings);
  benchmark::Initialize(&argc, argv);
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
