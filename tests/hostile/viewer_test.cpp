// The viewer's query on hostile files, through the real views: each view named after a FIFO, a
// folder, a device or a too-large file shows its failure message and an empty list without
// blocking, and a file of garbage at the largest accepted size fills the list with exactly the
// core's rows. Each case runs in a child process with its own offscreen application, under a
// watchdog, so a query that blocked fails the test instead of hanging the run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "hostile_support.h"
#include "list_ctrl_h.h"
#include "load_log_file.h"
#include "message_presenter.h"
#include "record_view.h"
#include "view_kinds.h"

namespace vesk {
namespace {

using hostile::RunInChild;
using hostile::ScratchDir;
namespace fs = std::filesystem;

class RecordingPresenter final : public ui::MessagePresenter {
 public:
  using ui::MessagePresenter::ShowMessage;
  void ShowMessage(QWidget*, const QString& text, const QString&) override { messages.push_back(text.toStdString()); }
  std::vector<std::string> messages;
};

fs::path FileOf(const ViewDescriptor& view) { return LogFilePath(".", view.prefix, "A"); }

// Runs `check` for every view in a child with an offscreen application and the scratch folder as
// working directory. The child's exit status is the number of failed checks (each printed to
// stderr); nothing means it hung or crashed.
std::optional<int> ForEveryViewInChild(const ScratchDir& dir,
                                       const std::function<int(const ViewDescriptor&, ui::RecordView&, RecordingPresenter&)>& check,
                                       int seconds = 20) {
  return RunInChild([&] {
    fs::current_path(dir.path());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "hostile_viewer";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    int failures = 0;
    for (const ViewDescriptor& descriptor : AllViews()) {
      RecordingPresenter messages;
      ui::RecordView view(descriptor.kind, messages, nullptr);
      failures += check(descriptor, view, messages);
    }
    return failures;
  }, seconds);
}

int Expect(bool condition, const ViewDescriptor& view, const char* what) {
  if (condition) return 0;
  std::fprintf(stderr, "%s: %s\n", std::string(view.cliName).c_str(), what);
  return 1;
}

struct RefusedCase {
  const char* name;
  std::function<void(const fs::path& file)> make;
  const char* message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class ViewerRefusedFile : public testing::TestWithParam<RefusedCase> {};

TEST_P(ViewerRefusedFile, ShowsItsMessageAndAnEmptyListWithoutBlocking) {
  ScratchDir dir;
  for (const ViewDescriptor& view : AllViews()) GetParam().make(dir.path() / FileOf(view).filename());
  const auto failures = ForEveryViewInChild(dir, [&](const ViewDescriptor& descriptor, ui::RecordView& view,
                                                     RecordingPresenter& messages) {
    view.OnQuery();
    return Expect(messages.messages == std::vector<std::string>{GetParam().message}, descriptor, "message") +
           Expect(view.list()->GetItemCount() == 0, descriptor, "rows after a failure");
  });
  ASSERT_TRUE(failures.has_value()) << "a query hung or crashed";
  EXPECT_EQ(*failures, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, ViewerRefusedFile,
    testing::Values(
        RefusedCase{"fifo", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, "打开文件失败！"},
        RefusedCase{"directory", [](const fs::path& f) { fs::create_directory(f); }, "打开文件失败！"},
        RefusedCase{"dev_zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "打开文件失败！"},
        RefusedCase{"too_large", [](const fs::path& f) { hostile::WriteSparseFile(f, kLoadBufferSize); }, "文件太大！"}),
    [](const auto& test) { return std::string(test.param.name); });

// The largest accepted file of 0xFF bytes: every view lists exactly the core's rows, the cut last
// record of a history announced in the notice line.
TEST(ViewerGarbage, LargestAllFfFileListsTheCoresRows) {
  ScratchDir dir;
  const std::vector<std::uint8_t> bytes(kMaxLogFileSize, 0xFF);
  for (const ViewDescriptor& view : AllViews()) hostile::WriteFile(dir.path() / FileOf(view).filename(), bytes);
  const auto failures = ForEveryViewInChild(dir, [&](const ViewDescriptor& descriptor, ui::RecordView& view,
                                                     RecordingPresenter& messages) {
    view.OnQuery();
    const DecodeResult core = DecodeView(descriptor, bytes, nullptr);
    const auto rows = static_cast<int>(core.rows.rowCount());
    int failed = Expect(messages.messages.empty(), descriptor, "a message for a file that loads") +
                 Expect(view.list()->GetItemCount() == rows, descriptor, "row count");
    for (const int row : {0, rows - 1}) {
      for (std::size_t column = 0; column < core.rows.columnCount(); ++column) {
        const std::string_view cell = core.rows.cell(static_cast<std::size_t>(row), column);
        failed += Expect(view.list()->GetItemText(row, static_cast<int>(column)) ==
                             QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size())),
                         descriptor, "cell text");
      }
    }
    if (!core.notice.empty()) failed += Expect(!view.noticeLabel()->text().isEmpty(), descriptor, "notice");
    return failed;
  }, 300);  // nothing here can block; only a sanitizer build on a busy machine needs the time
  ASSERT_TRUE(failures.has_value()) << "a query hung or crashed";
  EXPECT_EQ(*failures, 0);
}

}  // namespace
}  // namespace vesk
