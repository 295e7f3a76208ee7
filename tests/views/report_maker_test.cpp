// "报告…" and Ctrl+P: the report of the folder open is saved where the user said, as a whole PDF
// (never a partial file left), with ".pdf" added to a name typed without it; cancelling makes
// nothing; a file that cannot be written is said with its reason; a second press while a report is
// being made starts no second one.
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "main_window_template.h"
#include "report_maker.h"
#include "station.h"
#include "vesk_log_viewer_dlg.h"
#include "qt_test_registry.h"
#include "viewer_test_support.h"

using vesk::test::RecordingPresenter;
using vesk::ui::CVeskLogViewerDlg;
using vesk::ui::ReportMaker;

namespace {

std::filesystem::path Folder(const QString& path) { return QDir(path).filesystemAbsolutePath(); }

QByteArray Head(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.read(5) : QByteArray();
}

class Station {
 public:
  Station() {
    QDir(root_.path()).mkdir(QStringLiteral("station"));
    vesk::samplegen::WriteFiles(Folder(folder()), vesk::samplegen::GenerateStation({.records = 60, .plant = true}));
    dialog.OpenFolder(folder());
    dialog.show();
  }
  QString folder() const { return root_.filePath(QStringLiteral("station")); }
  QString out(const QString& name) const { return root_.filePath(name); }
  // Answers the save question with `path` and counts the questions.
  void Answer(const QString& path) {
    dialog.reportMaker().SetFileChooser([this, path](QWidget*, const QString& suggested) {
      suggestions.append(suggested);
      return path;
    });
  }
  bool WaitForReport(QSignalSpy& spy) { return spy.count() > 0 || spy.wait(60000); }

  QTemporaryDir root_;
  RecordingPresenter messages;
  CVeskLogViewerDlg dialog{messages};
  QStringList suggestions;
};

}  // namespace

class ReportMakerTest : public QObject {
  Q_OBJECT

 private slots:
  void TheButtonSavesAWholePdfWhereTheUserSaid() {
    Station station;
    station.Answer(station.out(QStringLiteral("visit")));  // typed without ".pdf"
    QSignalSpy done(&station.dialog.reportMaker(), &ReportMaker::finished);
    station.dialog.button(vesk::ui::kReportButton.id)->click();
    // Started, and the window answers: a second press while it runs starts nothing more.
    station.dialog.button(vesk::ui::kReportButton.id)->click();
    QVERIFY(station.WaitForReport(done));
    QCOMPARE(station.suggestions.size(), 1);
    QVERIFY2(station.suggestions[0].endsWith(QStringLiteral("报告-station.pdf")), qPrintable(station.suggestions[0]));
    const QString saved = station.out(QStringLiteral("visit.pdf"));
    QCOMPARE(done.at(0).at(0).toString(), saved);
    QCOMPARE(done.at(0).at(1).toString(), QString());
    QCOMPARE(Head(saved), QByteArray("%PDF-"));
    QVERIFY(!QFile::exists(saved + QStringLiteral(".partial")));
    QCOMPARE(station.messages.messages.size(), 1);
    QCOMPARE(station.messages.messages[0], QStringLiteral("报告已保存。"));
  }

  void AnExistingPdfOfTheTypedNameIsReplacedOnlyWhenTheUserSaysSo() {
    Station station;
    const QString saved = station.out(QStringLiteral("visit.pdf"));
    vesk::test::WriteFile(saved, vesk::test::Bytes{'k', 'e', 'e', 'p'});
    // "visit" typed, then the dialog again: cancelled the second time.
    QStringList answers{station.out(QStringLiteral("visit")), QString()};
    // The lambda holds the list, not the station: a type of this file's own may not be captured
    // by a lambda of the test class.
    QStringList& suggestions = station.suggestions;
    station.dialog.reportMaker().SetFileChooser([&suggestions, &answers](QWidget*, const QString& suggested) {
      suggestions.append(suggested);
      return answers.takeFirst();
    });
    QString question;
    const auto press = [&question](QMessageBox::StandardButton button) {
      return [&question, button](QWidget& modal) {
        auto& box = static_cast<QMessageBox&>(modal);
        question = box.text();
        box.button(button)->click();
      };
    };
    QSignalSpy done(&station.dialog.reportMaker(), &ReportMaker::finished);
    {
      vesk::test::ModalAnswers boxes{press(QMessageBox::No)};
      station.dialog.MakeReport();
      QCOMPARE(boxes.unanswered(), std::size_t{0});
    }
    QVERIFY2(question.contains(QDir::toNativeSeparators(saved)), qPrintable(question));
    QCOMPARE(station.suggestions.value(1), saved);
    QVERIFY(!station.dialog.reportMaker().busy());
    QCOMPARE(Head(saved), QByteArray("keep"));

    answers = {station.out(QStringLiteral("visit"))};
    {
      vesk::test::ModalAnswers boxes{press(QMessageBox::Yes)};
      station.dialog.MakeReport();
      QCOMPARE(boxes.unanswered(), std::size_t{0});
    }
    QVERIFY(station.WaitForReport(done));
    QCOMPARE(done.at(0).at(0).toString(), saved);
    QCOMPARE(Head(saved), QByteArray("%PDF-"));
  }

  void CtrlPAsksTooAndCancellingMakesNothing() {
    Station station;
    station.Answer(QString());
    QSignalSpy done(&station.dialog.reportMaker(), &ReportMaker::finished);
    station.dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&station.dialog));
    QTest::keyClick(&station.dialog, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(station.suggestions.size(), 1);
    QTest::qWait(50);
    QCOMPARE(done.count(), 0);
    QVERIFY(!station.dialog.reportMaker().busy());
    QVERIFY(station.messages.messages.isEmpty());
  }

  void AFileThatCannotBeWrittenIsSaidWithItsReason() {
    Station station;
    const QString into = station.out(QStringLiteral("no-such-folder/report.pdf"));
    station.Answer(into);
    QSignalSpy done(&station.dialog.reportMaker(), &ReportMaker::finished);
    station.dialog.MakeReport();
    QVERIFY(station.WaitForReport(done));
    QVERIFY(!done.at(0).at(1).toString().isEmpty());
    QVERIFY(!QFile::exists(into));
    QCOMPARE(station.messages.messages.value(0), QStringLiteral("无法保存报告！"));
    QVERIFY2(station.messages.details.value(0).contains(QStringLiteral("report.pdf")),
             qPrintable(station.messages.details.value(0)));
    // It can be made again at once.
    QVERIFY(!station.dialog.reportMaker().busy());
  }
};

VESK_QTEST(ReportMakerTest)
#include "report_maker_test.moc"
