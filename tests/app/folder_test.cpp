// The folder the views read: opening one (by code, the button, Ctrl+O or a drop), what opening
// does to the views and the caption, the failures, and the folder chosen at start with the
// remembered one, the working directory when it holds log files, and a folder without any.
// Settings live in a file of the test's own, never the user's.
#include <algorithm>
#include <functional>
#include <memory>

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "list_ctrl_h.h"
#include "log_folder.h"
#include "overview_dlg.h"
#include "ui_language.h"
#include "vesk_log_viewer_dlg.h"
#include "view_dialogs.h"
#include "qt_test_registry.h"
#include "viewer_test_support.h"

using vesk::ViewKind;
using vesk::test::Bytes;
using vesk::test::RecordingPresenter;
using vesk::test::ScopedWorkingDirectory;
using vesk::ui::CVeskLogViewerDlg;
using vesk::ui::RecordView;

namespace {

const QString kTitle = QStringLiteral("VESK+日志分析工具 V1.0.4");

// The overview is what the view area shows, and it lists the folder open.
bool ShowsOverviewOf(const CVeskLogViewerDlg& dialog, const QString& folder) {
  const vesk::ui::COverviewDlg* overview = dialog.overviewView();
  return overview != nullptr && overview->isVisible() && overview->overview() != nullptr &&
         overview->overview()->folder == QDir(folder).filesystemAbsolutePath();
}

// A folder holding err_record_A.bin with the given number of (all-zero) fault records.
class LogFolder {
 public:
  explicit LogFolder(int faultRecords) {
    vesk::test::WriteFile(dir_.filePath(QStringLiteral("err_record_A.bin")), Bytes(64 * std::size_t(faultRecords), 0));
  }
  QString path() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
};

QString Caption(const QString& folder) { return kTitle + QStringLiteral(" - ") + QDir::toNativeSeparators(folder); }

// A drop of the given local paths on the window, entered first as a real drag is.
bool Drop(QWidget& window, const QStringList& paths) {
  QMimeData data;
  QList<QUrl> urls;
  for (const QString& path : paths) urls << (path.contains(QLatin1String("://")) ? QUrl(path) : QUrl::fromLocalFile(path));
  data.setUrls(urls);
  const QPointF at(500, 300);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &drop);
  return drop.isAccepted();
}

}  // namespace

class FolderTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    // These tests check the Chinese texts, whatever the machine's language.
    vesk::ui::UseUiLanguage(*qApp, vesk::ui::UiLanguage::Chinese);
  }
  void openingAFolderEmptiesEveryViewAndReadsThere();
  void aFolderThatCannotBeOpenedChangesNothing_data();
  void aFolderThatCannotBeOpenedChangesNothing();
  void buttonAndCtrlOAskForAFolder();
  void droppingAFolderOrAFileOpensItsFolder();
  void aFolderWithoutLogFilesIsOpenedWithANoticeAndNotRemembered();
  void startFolder_data();
  void startFolder();
};

void FolderTest::openingAFolderEmptiesEveryViewAndReadsThere() {
  ScopedWorkingDirectory cwd;
  vesk::test::WriteFile(QStringLiteral("err_record_A.bin"), Bytes(64 * 5, 0));
  LogFolder other(2);
  RecordingPresenter messages;
  CVeskLogViewerDlg dialog(messages);

  // Before any folder is opened, the views read the working directory.
  dialog.button(1003)->click();
  RecordView* config = dialog.view(ViewKind::Config);
  vesk::test::WriteFile(QStringLiteral("config_A.bin"), Bytes(139, 0));
  config->queryButton()->click();
  QVERIFY(config->list()->GetItemCount() > 0);
  dialog.button(1002)->click();
  RecordView* faults = dialog.view(ViewKind::Faults);
  faults->queryButton()->click();
  QCOMPARE(faults->list()->GetItemCount(), 5);
  // There is no side B file: "筛选" fails and leaves its request pending.
  faults->sideCombo()->setCurrentIndex(1);
  const QDateTime picked(QDate(2016, 1, 1), QTime(0, 0, 0));
  faults->startPicker()->setDateTime(picked);
  faults->filterButton()->click();
  QCOMPARE(faults->filterRequest(), 1);
  messages.messages.clear();

  QVERIFY(dialog.OpenFolder(other.path()));
  QCOMPARE(dialog.folder(), QDir(other.path()).absolutePath());
  QCOMPARE(dialog.windowTitle(), Caption(other.path()));
  // The hidden view's rows go too; side, pickers and the pending request stay.
  QCOMPARE(config->list()->GetItemCount(), 0);
  QCOMPARE(faults->sideCombo()->currentIndex(), 1);
  QCOMPARE(faults->startPicker()->dateTime(), picked);
  QCOMPARE(faults->filterRequest(), 1);

  faults->sideCombo()->setCurrentIndex(0);
  faults->queryButton()->click();  // still filtered: its zero dates are outside every range
  QCOMPARE(faults->list()->GetItemCount(), 0);
  QCOMPARE(faults->filterRequest(), 0);
  faults->queryButton()->click();
  QCOMPARE(faults->list()->GetItemCount(), 2);
  dialog.button(1003)->click();
  config->queryButton()->click();  // no config_A.bin there
  QCOMPARE(messages.messages, QStringList{QStringLiteral("打开文件失败！")});

  // A view made after the folder was opened reads there too.
  vesk::test::WriteFile(QDir(other.path()).filePath(QStringLiteral("debug_A.bin")), Bytes(130 * 4, 0));
  dialog.button(1012)->click();
  dialog.view(ViewKind::Debug)->queryButton()->click();
  QCOMPARE(dialog.view(ViewKind::Debug)->list()->GetItemCount(), 4);
}

void FolderTest::aFolderThatCannotBeOpenedChangesNothing_data() {
  QTest::addColumn<QString>("name");  // inside a scratch folder
  QTest::addColumn<QString>("reason");
  QTest::newRow("missing") << QStringLiteral("gone") << QStringLiteral("没有此目录");
  QTest::newRow("a file") << QStringLiteral("err_record_A.bin") << QStringLiteral("不是目录");
}

void FolderTest::aFolderThatCannotBeOpenedChangesNothing() {
  QFETCH(QString, name);
  QFETCH(QString, reason);
  LogFolder first(3);
  const QString bad = QDir(first.path()).filePath(name);
  QTemporaryDir settingsDir;
  QSettings settings(settingsDir.filePath(QStringLiteral("viewer.ini")), QSettings::IniFormat);
  RecordingPresenter messages;
  CVeskLogViewerDlg dialog(messages);
  dialog.SetSettings(&settings);
  QVERIFY(dialog.OpenFolder(first.path()));
  dialog.button(1002)->click();
  dialog.view(ViewKind::Faults)->queryButton()->click();

  QVERIFY(!dialog.OpenFolder(bad));
  QCOMPARE(messages.messages, QStringList{QStringLiteral("打开目录失败！")});
  QCOMPARE(messages.details, QStringList{QDir::toNativeSeparators(bad) + QStringLiteral(": ") + reason});
  QCOMPARE(dialog.folder(), QDir(first.path()).absolutePath());
  QCOMPARE(dialog.windowTitle(), Caption(first.path()));
  QCOMPARE(dialog.view(ViewKind::Faults)->list()->GetItemCount(), 3);
  QCOMPARE(vesk::ui::RememberedFolder(settings), QDir(first.path()).absolutePath());
}

void FolderTest::buttonAndCtrlOAskForAFolder() {
  LogFolder first(1);
  LogFolder second(2);
  RecordingPresenter messages;
  CVeskLogViewerDlg dialog(messages);
  QString answer;
  QStringList asked;
  dialog.SetFolderChooser([&](QWidget* owner, const QString& current) {
    if (owner != &dialog) return QString();
    asked << current;
    return answer;
  });
  dialog.show();
  QVERIFY(QTest::qWaitForWindowActive(&dialog));

  answer = first.path();
  dialog.button(1013)->click();
  QCOMPARE(dialog.folder(), QDir(first.path()).absolutePath());
  QCOMPARE(asked, QStringList{QDir::currentPath()});  // nothing opened yet: it starts here
  QVERIFY(ShowsOverviewOf(dialog, first.path()));
  dialog.button(1002)->click();

  answer = second.path();
  QTest::keyClick(&dialog, Qt::Key_O, Qt::ControlModifier);
  QCOMPARE(dialog.folder(), QDir(second.path()).absolutePath());
  QCOMPARE(asked.size(), 2);
  QCOMPARE(asked.last(), QDir(first.path()).absolutePath());
  QVERIFY(ShowsOverviewOf(dialog, second.path()));

  // Cancelled: the folder and the view shown stay.
  dialog.button(1002)->click();
  answer.clear();
  dialog.button(1013)->click();
  QCOMPARE(dialog.folder(), QDir(second.path()).absolutePath());
  QVERIFY(dialog.view(ViewKind::Faults)->isVisible());
  QVERIFY(!dialog.overviewView()->isVisible());
  QVERIFY(messages.messages.isEmpty());
}

void FolderTest::droppingAFolderOrAFileOpensItsFolder() {
  LogFolder first(1);
  LogFolder second(2);
  RecordingPresenter messages;
  CVeskLogViewerDlg dialog(messages);

  QVERIFY(Drop(dialog, {first.path()}));
  QCOMPARE(dialog.folder(), QDir(first.path()).absolutePath());
  dialog.show();
  QVERIFY(ShowsOverviewOf(dialog, first.path()));
  QVERIFY(Drop(dialog, {QDir(second.path()).filePath(QStringLiteral("err_record_A.bin"))}));
  QCOMPARE(dialog.folder(), QDir(second.path()).absolutePath());
  QVERIFY(ShowsOverviewOf(dialog, second.path()));
  // The first local entry that exists counts.
  QVERIFY(Drop(dialog, {QStringLiteral("https://example.invalid/logs"), QDir(first.path()).filePath(QStringLiteral("none")),
                        first.path()}));
  QCOMPARE(dialog.folder(), QDir(first.path()).absolutePath());

  // Nothing local: the window does not take the drag.
  QVERIFY(!Drop(dialog, {QStringLiteral("https://example.invalid/logs")}));
  QVERIFY(!Drop(dialog, {QDir(first.path()).filePath(QStringLiteral("none"))}));
  QCOMPARE(dialog.folder(), QDir(first.path()).absolutePath());
  QVERIFY(messages.messages.isEmpty());
}

void FolderTest::aFolderWithoutLogFilesIsOpenedWithANoticeAndNotRemembered() {
  LogFolder logs(2);
  QTemporaryDir empty;
  // Files that are not the views' own do not count, nor does a folder named like a log file.
  vesk::test::WriteFile(QDir(empty.path()).filePath(QStringLiteral("trans_record_C.bin")), Bytes(130, 0));
  vesk::test::WriteFile(QDir(empty.path()).filePath(QStringLiteral("notes.txt")), Bytes(3, 'a'));
  QVERIFY(QDir(empty.path()).mkdir(QStringLiteral("debug_A.bin")));
  QTemporaryDir settingsDir;
  QSettings settings(settingsDir.filePath(QStringLiteral("viewer.ini")), QSettings::IniFormat);
  RecordingPresenter messages;
  CVeskLogViewerDlg dialog(messages);
  dialog.SetSettings(&settings);
  dialog.SetFolderChooser([&](QWidget*, const QString&) { return empty.path(); });
  QVERIFY(dialog.OpenFolder(logs.path()));
  QVERIFY(messages.messages.isEmpty());

  const QString emptyPath = QDir(empty.path()).absolutePath();
  for (const auto& open : std::initializer_list<std::function<void()>>{
           [&] { dialog.button(1013)->click(); },
           [&] { QVERIFY(Drop(dialog, {empty.path()})); },
           [&] { QVERIFY(Drop(dialog, {QDir(empty.path()).filePath(QStringLiteral("notes.txt"))})); },
       }) {
    QVERIFY(dialog.OpenFolder(logs.path()));
    messages.messages.clear();
    messages.details.clear();
    open();
    // Opened, so the user sees where the viewer reads, and told why every view is empty.
    QCOMPARE(dialog.folder(), emptyPath);
    QCOMPARE(dialog.windowTitle(), Caption(emptyPath));
    QCOMPARE(messages.messages, QStringList{QStringLiteral("此目录中没有日志文件。")});
    QCOMPARE(messages.details, QStringList{QDir::toNativeSeparators(emptyPath)});
    QCOMPARE(vesk::ui::RememberedFolder(settings), QDir(logs.path()).absolutePath());
  }
}

void FolderTest::startFolder_data() {
  // Codes: "LOGS" the log folder, "LOGFILE" a file in it, "EMPTY" a folder without log files,
  // "MISSING" one that is not there, "CWD" the working directory.
  QTest::addColumn<QString>("argument");    // "" none
  QTest::addColumn<QString>("remembered");  // "" nothing remembered
  QTest::addColumn<int>("cwdFaultRecords");  // the working directory's err_record_A.bin; 0 none
  QTest::addColumn<QString>("expected");
  QTest::addColumn<QString>("message");  // the start of the one message shown; "" none
  QTest::addColumn<QString>("rememberedAfter");
  // Only a folder the user named is shown with its overview; any other start keeps the view area
  // empty.
  QTest::addColumn<bool>("overview");
  const QString failed = QStringLiteral("打开目录失败！");
  const QString noLogs = QStringLiteral("此目录中没有日志文件。");
  QTest::newRow("named folder") << "LOGS" << "OTHER" << 0 << "LOGS" << "" << "LOGS" << true;
  QTest::newRow("named folder, logs here") << "LOGS" << "OTHER" << 3 << "LOGS" << "" << "LOGS" << true;
  QTest::newRow("named file opens its folder") << "LOGFILE" << "OTHER" << 3 << "LOGS" << "" << "LOGS" << true;
  QTest::newRow("named folder missing") << "MISSING" << "OTHER" << 0 << "CWD" << failed << "OTHER" << false;
  QTest::newRow("named folder without logs") << "EMPTY" << "OTHER" << 0 << "EMPTY" << noLogs << "OTHER" << true;
  QTest::newRow("started among logs") << "" << "OTHER" << 3 << "CWD" << "" << "OTHER" << false;
  QTest::newRow("remembered folder") << "" << "OTHER" << 0 << "OTHER" << "" << "OTHER" << false;
  QTest::newRow("remembered folder gone") << "" << "MISSING" << 0 << "CWD" << "" << "MISSING" << false;
  QTest::newRow("first start") << "" << "" << 0 << "CWD" << "" << "" << false;
  QTest::newRow("first start among logs") << "" << "" << 3 << "CWD" << "" << "" << false;
}

void FolderTest::startFolder() {
  QFETCH(QString, argument);
  QFETCH(QString, remembered);
  QFETCH(int, cwdFaultRecords);
  QFETCH(QString, expected);
  QFETCH(QString, message);
  QFETCH(QString, rememberedAfter);
  QFETCH(bool, overview);
  ScopedWorkingDirectory cwd;
  if (cwdFaultRecords > 0) vesk::test::WriteFile(QStringLiteral("err_record_A.bin"), Bytes(64 * std::size_t(cwdFaultRecords), 0));
  LogFolder logs(1);
  LogFolder other(2);
  QTemporaryDir empty;
  QTemporaryDir settingsDir;
  const auto path = [&](const QString& code) {
    if (code == QLatin1String("LOGS")) return QDir(logs.path()).absolutePath();
    if (code == QLatin1String("LOGFILE")) return QDir(logs.path()).filePath(QStringLiteral("err_record_A.bin"));
    if (code == QLatin1String("EMPTY")) return QDir(empty.path()).absolutePath();
    if (code == QLatin1String("OTHER")) return QDir(other.path()).absolutePath();
    if (code == QLatin1String("CWD")) return QDir::currentPath();
    if (code == QLatin1String("MISSING")) return QDir(other.path()).filePath(QStringLiteral("missing"));
    return QString();
  };

  QSettings settings(settingsDir.filePath(QStringLiteral("viewer.ini")), QSettings::IniFormat);
  if (!remembered.isEmpty()) vesk::ui::RememberFolder(settings, path(remembered));
  RecordingPresenter messages;
  CVeskLogViewerDlg dialog(messages);
  dialog.SetSettings(&settings);
  QStringList folders;
  if (!argument.isEmpty()) folders << path(argument);
  vesk::ui::OpenStartFolder(dialog, folders);

  QCOMPARE(dialog.folder(), path(expected));
  QCOMPARE(dialog.windowTitle(), Caption(path(expected)));
  QCOMPARE(messages.messages.size(), message.isEmpty() ? 0 : 1);
  if (!message.isEmpty()) QVERIFY2(messages.messages.front().startsWith(message), qPrintable(messages.messages.front()));
  // The working directory is a fallback, never remembered; nor is a folder without log files.
  QCOMPARE(vesk::ui::RememberedFolder(settings), path(rememberedAfter));
  dialog.show();
  QCOMPARE(ShowsOverviewOf(dialog, path(expected)), overview);
  if (!overview) {
    const auto children = dialog.findChildren<vesk::ui::ViewFrame*>();
    QVERIFY(std::none_of(children.begin(), children.end(), [](const QWidget* view) { return view->isVisible(); }));
  }

  dialog.button(1002)->click();
  dialog.view(ViewKind::Faults)->queryButton()->click();
  const int expectedRows = expected == QLatin1String("LOGS")    ? 1
                           : expected == QLatin1String("OTHER") ? 2
                           : expected == QLatin1String("CWD")   ? cwdFaultRecords
                                                                : 0;
  QCOMPARE(dialog.view(ViewKind::Faults)->list()->GetItemCount(), expectedRows);
}

VESK_QTEST(FolderTest)
#include "folder_test.moc"
