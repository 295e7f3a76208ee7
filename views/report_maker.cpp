/*
 * Runs one report from question to result across two threads. Make settles the path, collects the
 * options and starts a worker that calls ReadReport; the worker queues SaveReport back to the
 * application's thread, and Done tells the outcome. m_busy is set once the file is chosen and
 * stays set until Done, so calls to Make return at once meanwhile.
 */
#include "report_maker.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <memory>

#include "core_text_language.h"
#include "export_folder.h"
#include "message_presenter.h"
#include "path_text.h"
#include "replace_question.h"
#include "report_font.h"
#include "utf8_text.h"
#include "write_report.h"

namespace vesk::ui {
namespace {

QString AskForReportFile(QWidget* owner, const QString& suggested) {
  return QFileDialog::getSaveFileName(owner, ReportMaker::tr("保存报告"), suggested, ReportMaker::tr("PDF 文件 (*.pdf)"));
}

// Windows paths are wide, so the text is passed as such rather than through the code page;
// elsewhere the path is the local encoding's bytes.
std::filesystem::path ToPath(const QString& path) {
#ifdef _WIN32
  return std::filesystem::path(path.toStdWString());
#else
  return std::filesystem::path(path.toLocal8Bit().toStdString());
#endif
}

}  // namespace

// owner is also the QObject parent, so this object goes with its window; messages is only
// referenced and must outlive it.
ReportMaker::ReportMaker(MessagePresenter& messages, QWidget* owner)
    : QObject(owner), m_messages(messages), m_owner(owner), m_chooseFile(AskForReportFile) {}

ReportMaker::~ReportMaker() = default;

void ReportMaker::Make(const std::filesystem::path& folder, const std::optional<std::filesystem::path>& earlier) {
  if (m_busy) return;
  const QString folderText = FromUtf8(PathText(folder));
  const QString name = QFileInfo(folderText).fileName();
  const QString suggested =
      QDir(ExportFolder(m_settings, folderText)).filePath(tr("报告-%1.pdf").arg(name.isEmpty() ? tr("日志") : name));
  QString start = suggested;
  QString path;
  for (;;) {
    const QString picked = m_chooseFile(m_owner, start);
    if (picked.isEmpty()) return;
    path = picked;
    // The file is a PDF whatever the name typed.
    if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0) path += QLatin1String(".pdf");
    // "run.v2" has the suffix v2 and becomes "run.v2.pdf", a name the dialog has not asked about.
    // A refusal reopens the dialog on that name.
    if (MayReplace(m_owner, picked, path)) break;
    start = path;
  }

  report::ReportOptions options;
  options.folder = folder;
  options.earlier = earlier;
  options.language =
      CoreTextLanguage() == timeline::Language::English ? report::Language::English : report::Language::Chinese;
  options.made = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
  options.program = report::ProgramText();
  options.given = {"VeskLogViewer", tr("报告…").toStdString()};
  report::LoadReportFonts();

  m_busy = true;
  if (m_owner != nullptr) m_owner->setCursor(Qt::BusyCursor);
  const std::filesystem::path output = ToPath(path);
  // The window may close while the folders are read. The queued call therefore goes to qApp, not
  // to this object, and drops the content unsaved when self has become null.
  QPointer<ReportMaker> self(this);
  // Reading the folders (the long part) runs on a thread of its own; the drawing, which uses
  // fonts, comes back to the window's thread.
  QThread* thread = QThread::create([self, options, output, path] {
    auto content = std::make_shared<const report::ReportContent>(report::ReadReport(options));
    QMetaObject::invokeMethod(
        qApp,
        [self, content, program = options.program, output, path] {
          if (!self) return;
          self->Done(path, FromUtf8(report::SaveReport(*content, program, output)));
        },
        Qt::QueuedConnection);
  });
  // Nothing else keeps the thread object, so it is deleted through its own signal.
  connect(thread, &QThread::finished, thread, &QObject::deleteLater);
  thread->start();
}

void ReportMaker::Done(const QString& path, const QString& failure) {
  // Cleared before finished is emitted, so a slot on that signal can call Make again.
  m_busy = false;
  if (m_owner != nullptr) m_owner->unsetCursor();
  if (failure.isEmpty()) {
    RememberExportFolder(m_settings, path);
    m_messages.ShowMessage(m_owner, tr("报告已保存。"), QDir::toNativeSeparators(path));
  } else {
    m_messages.ShowMessage(m_owner, tr("无法保存报告！"), QDir::toNativeSeparators(path) + QLatin1String(": ") + failure);
  }
  emit finished(path, failure);
}

}  // namespace vesk::ui
