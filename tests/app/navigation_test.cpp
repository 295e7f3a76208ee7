// The main window: its template, the view area, and the navigation that makes each view once and
// then only hides and shows it, with everything in it kept.
#include <QComboBox>
#include <QDateTimeEdit>
#include <QPushButton>
#include <QTest>

#include "list_ctrl_h.h"
#include "main_window_template.h"
#include "ui_language.h"
#include "view_dialogs.h"
#include "vesk_log_viewer_dlg.h"
#include "qt_test_registry.h"
#include "viewer_test_support.h"

using vesk::ViewKind;
using vesk::test::RecordingPresenter;
using vesk::test::ScopedWorkingDirectory;
using vesk::ui::CVeskLogViewerDlg;
using vesk::ui::RecordView;

// Checks that the main window takes its layout from fixed template pixels, makes a record view
// when its button is first pressed, and from then on hides and shows that same object. Every test
// but listGeometryForAViewSize builds a fresh window, presses buttons found with button(id), and
// inspects the result through view(kind) and views(). The RecordingPresenter handed to the window
// collects the failure messages, so a test can tell a failed load from a silent one. Views look
// for log files by name in the working directory, so the tests that query or filter enter a
// ScopedWorkingDirectory and write zero-filled files there first.
class NavigationTest : public QObject {
  Q_OBJECT

 private slots:
  // These tests check the Chinese texts, whatever the machine's language.
  void initTestCase() { vesk::ui::UseUiLanguage(*qApp, vesk::ui::UiLanguage::Chinese); }
  void mainWindowFollowsItsTemplate();
  void buttonsSitWhereTheTemplateSays_data();
  void buttonsSitWhereTheTemplateSays();
  void eachButtonOpensItsViewOnTheViewArea_data();
  void eachButtonOpensItsViewOnTheViewArea();
  void viewsAreMadeOnceAndKeepTheirState();
  void listGeometryForAViewSize_data();
  void listGeometryForAViewSize();
  void resizingTheWindowMovesNothing();
  void windowCannotShrinkBelowItsTemplate();
  void enterPressesTheFocusedButton_data();
  void enterPressesTheFocusedButton();
};

void NavigationTest::mainWindowFollowsItsTemplate() {
  // The presenter is declared before the window that reports to it, so it is destroyed after the
  // window. The other tests keep the same order.
  RecordingPresenter messages;
  CVeskLogViewerDlg dialog(messages);
  QCOMPARE(dialog.windowTitle(), QStringLiteral("VESK+日志分析工具 V1.0.4"));
  // A horizontal unit is 1.5 pixels and a vertical one 1.625: 762 x 1.5 = 1143, and 394 x 1.625 =
  // 640.25, of which the whole 640 is kept.
  QCOMPARE(dialog.size(), QSize(1143, 640));  // 762 x 394 dialog units
  QVERIFY(dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  QVERIFY(!dialog.windowIcon().isNull());
  QVERIFY(dialog.views().empty());
  // Left 250, then 3 pixels in on every side.
  QCOMPARE(dialog.viewArea(), QRect(QPoint(253, 3), QPoint(1139, 636)));
  // The corners of a QRect are inclusive, so the width is 1139 - 253 + 1 = 887 and the height 636
  // - 3 + 1 = 634. The 256 is the 250 on the left plus 3 pixels on both sides.
  QCOMPARE(dialog.viewArea().size(), QSize(1143 - 256, 640 - 6));
}

// The step of 26 units is 42.25 pixels, so the tops advance by 42 and on every fourth step by 43,
// as from 152 to 195 and from 321 to 364. Button 1013 sits two steps below 1016: 448 + 85 = 533.
void NavigationTest::buttonsSitWhereTheTemplateSays_data() {
  QTest::addColumn<int>("id");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QRect>("pixels");
  QTest::addColumn<bool>("visible");
  QTest::newRow("1000") << 1000 << QStringLiteral("离线交易") << QRect(34, 68, 132, 35) << true;
  QTest::newRow("1001") << 1001 << QStringLiteral("交易记录") << QRect(34, 110, 132, 35) << true;
  QTest::newRow("1002") << 1002 << QStringLiteral("故障记录") << QRect(34, 152, 132, 35) << true;
  QTest::newRow("1003") << 1003 << QStringLiteral("配置数据") << QRect(34, 195, 132, 35) << true;
  QTest::newRow("1004") << 1004 << QStringLiteral("总累数据") << QRect(34, 237, 132, 35) << true;
  // The only row that expects a hidden button. Its rectangle overlaps that of 1015, which starts
  // at 406 and is 35 high, so showing it would put one button over the other.
  QTest::newRow("1005") << 1005 << QStringLiteral("计量板信息") << QRect(31, 424, 79, 16) << false;
  QTest::newRow("1012") << 1012 << QStringLiteral("调试记录") << QRect(34, 279, 132, 35) << true;
  // The checks view, the overview, the timeline and the comparison, 26 units below 1012 like the
  // others, and below them, not a view: it opens another folder.
  QTest::newRow("1014") << 1014 << QStringLiteral("数据检查") << QRect(34, 321, 132, 35) << true;
  QTest::newRow("1017") << 1017 << QStringLiteral("概览") << QRect(34, 364, 132, 35) << true;
  QTest::newRow("1015") << 1015 << QStringLiteral("时间线") << QRect(34, 406, 132, 35) << true;
  QTest::newRow("1016") << 1016 << QStringLiteral("对比…") << QRect(34, 448, 132, 35) << true;
  QTest::newRow("1013") << 1013 << QStringLiteral("打开目录…") << QRect(34, 533, 132, 35) << true;
}

void NavigationTest::buttonsSitWhereTheTemplateSays() {
  QFETCH(int, id);
  QFETCH(QString, text);
  QFETCH(QRect, pixels);
  QFETCH(bool, visible);
  RecordingPresenter messages;
  CVeskLogViewerDlg dialog(messages);
  // A child widget reports isVisible() as true only when its window is shown too. Without this
  // call every row would read as hidden and the check of 1005 would prove nothing.
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QPushButton* button = dialog.button(id);
  QVERIFY(button != nullptr);
  QCOMPARE(button->text(), text);
  QCOMPARE(button->geometry(), pixels);
  QCOMPARE(button->isVisible(), visible);
}

void NavigationTest::eachButtonOpensItsViewOnTheViewArea_data() {
  QTest::addColumn<int>("id");
  QTest::addColumn<QString>("className");
  QTest::addColumn<int>("templateId");
  QTest::newRow("1000") << 1000 << QStringLiteral("vesk::ui::COffLineRecordDlg") << 129;
  QTest::newRow("1001") << 1001 << QStringLiteral("vesk::ui::CRecordDlg") << 130;
  QTest::newRow("1002") << 1002 << QStringLiteral("vesk::ui::CErrorDlg") << 131;
  QTest::newRow("1003") << 1003 << QStringLiteral("vesk::ui::CConfigDlg") << 132;
  QTest::newRow("1004") << 1004 << QStringLiteral("vesk::ui::CTotalDlg") << 133;
  QTest::newRow("1005") << 1005 << QStringLiteral("vesk::ui::CInfoDlg") << 134;
  QTest::newRow("1012") << 1012 << QStringLiteral("vesk::ui::CDebugDlg") << 135;
}

void NavigationTest::eachButtonOpensItsViewOnTheViewArea() {
  QFETCH(int, id);
  QFETCH(QString, className);
  QFETCH(int, templateId);
  // No log file is here, so a view that tried to load one on opening would leave a failure
  // message. That gives the check for no messages at the end its meaning.
  ScopedWorkingDirectory empty;
  RecordingPresenter messages;
  CVeskLogViewerDlg dialog(messages);
  dialog.show();
  // The hidden button's handler works like the others; it is pressed by code.
  dialog.button(id)->click();
  QCOMPARE(dialog.views().size(), std::size_t{1});
  RecordView* view = dialog.views().front();
  // The view comes back as a RecordView pointer; the meta-object names the class that was really
  // made, namespace included.
  QCOMPARE(QString::fromLatin1(view->metaObject()->className()), className);
  QCOMPARE(view->templateId(), templateId);
  QCOMPARE(view->parentWidget(), &dialog);
  QVERIFY(view->isVisible());
  QCOMPARE(view->geometry(), dialog.viewArea());
  // The list starts 155 pixels down and leaves 6 below it: 155 + (634 - 161) = 628 of the view's
  // 634.
  QCOMPARE(view->list()->geometry(), QRect(0, 155, 887, 634 - 161));
  QVERIFY(messages.messages.isEmpty());  // opening a view reads nothing
}

void NavigationTest::viewsAreMadeOnceAndKeepTheirState() {
  ScopedWorkingDirectory dir;
  // Four whole records of 130 bytes for side B, the only log file in the directory. The offline
  // query must therefore switch to side B first, and the fault view has nothing to open.
  vesk::test::WriteFile(QStringLiteral("standalone_trans_B.bin"), vesk::test::Bytes(130 * 4, 0));
  RecordingPresenter messages;
  CVeskLogViewerDlg dialog(messages);
  dialog.show();

  dialog.button(1000)->click();
  RecordView* offline = dialog.view(ViewKind::Offline);
  offline->sideCombo()->setCurrentIndex(1);
  const QDateTime picked(QDate(2016, 1, 1), QTime(0, 0, 0));
  offline->startPicker()->setDateTime(picked);
  offline->queryButton()->click();
  QCOMPARE(offline->list()->GetItemCount(), 4);

  // A failed "筛选" leaves the fault view's request pending while it is hidden.
  dialog.button(1002)->click();
  RecordView* faults = dialog.view(ViewKind::Faults);
  faults->filterButton()->click();
  QCOMPARE(messages.messages, QStringList{QStringLiteral("打开文件失败！")});
  QCOMPARE(faults->filterRequest(), 1);

  dialog.button(1003)->click();
  RecordView* config = dialog.view(ViewKind::Config);
  QVERIFY(!offline->isVisible());
  QVERIFY(!faults->isVisible());
  QVERIFY(config->isVisible());

  dialog.button(1000)->click();
  QCOMPARE(dialog.view(ViewKind::Offline), offline);
  // The views stay in the order they were first opened. Returning to the offline view neither
  // moves it nor adds an entry.
  QCOMPARE(dialog.views(), (std::vector<RecordView*>{offline, faults, config}));
  QVERIFY(offline->isVisible());
  QVERIFY(!config->isVisible());
  QCOMPARE(offline->list()->GetItemCount(), 4);
  QCOMPARE(offline->sideCombo()->currentIndex(), 1);
  QCOMPARE(offline->startPicker()->dateTime(), picked);
  QCOMPARE(offline->geometry(), dialog.viewArea());

  dialog.button(1002)->click();
  // Showing the view again must not clear the request or run it: it is still 1, while a filter
  // that succeeds leaves 0, as enterPressesTheFocusedButton checks.
  QCOMPARE(faults->filterRequest(), 1);

  // The same button twice: the same view, still shown, nothing made.
  dialog.button(1002)->click();
  QVERIFY(faults->isVisible());
  QVERIFY(!offline->isVisible());
  QCOMPARE(dialog.views().size(), std::size_t{3});
}

void NavigationTest::listGeometryForAViewSize_data() {
  QTest::addColumn<QSize>("viewSize");
  QTest::newRow("template") << QSize(887, 634);
  QTest::newRow("small") << QSize(400, 300);
  QTest::newRow("wide") << QSize(1600, 900);
}

// Tries the list's layout on a view without a main window. For the 400 x 300 row the list must be
// 400 wide and 300 - 161 = 139 high, again ending 6 pixels above the bottom.
void NavigationTest::listGeometryForAViewSize() {
  QFETCH(QSize, viewSize);
  RecordingPresenter messages;
  std::unique_ptr<RecordView> view(vesk::ui::CreateView(ViewKind::Faults, messages, nullptr));
  view->resize(viewSize);
  // Qt holds back the resize event of a widget that is not shown, so the test asks for the layout
  // itself.
  view->LayoutList();
  QCOMPARE(view->list()->geometry(), QRect(0, 155, viewSize.width(), viewSize.height() - 161));
}

// The view area belongs to the template, not to the current window size: the space gained by
// enlarging the window stays unused, and neither the view nor its list stretches.
void NavigationTest::resizingTheWindowMovesNothing() {
  RecordingPresenter messages;
  CVeskLogViewerDlg dialog(messages);
  dialog.show();
  dialog.button(1001)->click();
  RecordView* view = dialog.view(ViewKind::Transactions);
  const QRect before = view->geometry();
  const QRect listBefore = view->list()->geometry();
  dialog.resize(1600, 1000);
  // Lets the pending events run, so that a layout change made in answer to the resize would show
  // before the comparisons.
  QTest::qWait(0);
  QCOMPARE(dialog.viewArea(), before);
  QCOMPARE(view->geometry(), before);
  QCOMPARE(view->list()->geometry(), listBefore);
}

void NavigationTest::windowCannotShrinkBelowItsTemplate() {
  RecordingPresenter messages;
  CVeskLogViewerDlg dialog(messages);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QCOMPARE(dialog.minimumSize(), QSize(1143, 640));
  dialog.resize(400, 300);
  QCOMPARE(dialog.size(), QSize(1143, 640));
  // Here only the height is too small, so each dimension has to be held at its own minimum.
  dialog.resize(1143, 200);
  QCOMPARE(dialog.size(), QSize(1143, 640));
  // Growing, as maximising does, still works.
  dialog.resize(1600, 1000);
  QCOMPARE(dialog.size(), QSize(1600, 1000));
}

// Qt gives the main Enter key and the keypad's different key codes, so a handler that knows only
// one of them would fail the other row.
void NavigationTest::enterPressesTheFocusedButton_data() {
  QTest::addColumn<int>("key");
  QTest::newRow("Return") << int(Qt::Key_Return);
  QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void NavigationTest::enterPressesTheFocusedButton() {
  QFETCH(int, key);
  // A real keypad Enter arrives with the keypad modifier, so the simulated one carries it as well.
  const auto modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
  ScopedWorkingDirectory dir;
  // Three whole 64-byte fault records for side A, the side the view queries here without the test
  // choosing one.
  vesk::test::WriteFile(QStringLiteral("err_record_A.bin"), vesk::test::Bytes(64 * 3, 0));
  RecordingPresenter messages;
  CVeskLogViewerDlg dialog(messages);
  dialog.show();
  // A widget gets the keyboard focus only while its window is active, so being exposed is not
  // enough for this test.
  QVERIFY(QTest::qWaitForWindowActive(&dialog));

  auto press = [&](QWidget* button) {
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key(key), modifiers);
  };
  press(dialog.button(1002));
  RecordView* faults = dialog.view(ViewKind::Faults);
  QVERIFY(faults != nullptr && faults->isVisible());

  press(faults->queryButton());
  QCOMPARE(faults->list()->GetItemCount(), 3);

  // The zero-dated records are outside every filter: "筛选" empties the list.
  press(faults->filterButton());
  QCOMPARE(faults->list()->GetItemCount(), 0);
  // The filter ran to its end, so no request is left pending, unlike after the failed open in
  // viewsAreMadeOnceAndKeepTheirState.
  QCOMPARE(faults->filterRequest(), 0);

  // Enter elsewhere presses nothing: the window has no default button.
  faults->sideCombo()->setFocus(Qt::TabFocusReason);
  QTest::keyClick(faults->sideCombo(), Qt::Key(key), modifiers);
  // Had Enter reached the query button, the list would hold 3 rows again. The empty list and the
  // still visible window show that the key had no effect.
  QCOMPARE(faults->list()->GetItemCount(), 0);
  QVERIFY(dialog.isVisible());
  QVERIFY(messages.messages.isEmpty());
}

VESK_QTEST(NavigationTest)
#include "navigation_test.moc"
