#pragma once
// "报告…": asks where to save the report of the folder open (with the dump it is compared with,
// when a comparison is open), reads the folders for it on a thread of its own so that the window
// keeps answering, draws it, and says when it is saved or why it is not. The file is the one
// vesklog report writes.
#include <filesystem>
#include <functional>
#include <optional>

#include <QObject>
#include <QString>

class QSettings;
class QWidget;

namespace vesk::ui {

class MessagePresenter;

class ReportMaker final : public QObject {
  Q_OBJECT

 public:
  ReportMaker(MessagePresenter& messages, QWidget* owner);
  ~ReportMaker() override;

  void SetSettings(QSettings* settings) { m_settings = settings; }
  // The question for the file; by default the platform's save dialog. Returns an empty text when
  // the user cancels.
  using FileChooser = std::function<QString(QWidget* owner, const QString& suggested)>;
  void SetFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

  // Asks for the file and starts making the report; does nothing while one is being made.
  void Make(const std::filesystem::path& folder, const std::optional<std::filesystem::path>& earlier);
  bool busy() const { return m_busy; }

 signals:
  // The report was written to path, or could not be (failure says why).
  void finished(const QString& path, const QString& failure);

 private:
  void Done(const QString& path, const QString& failure);

  MessagePresenter& m_messages;
  QWidget* m_owner;
  QSettings* m_settings = nullptr;
  FileChooser m_chooseFile;
  bool m_busy = false;
};

}  // namespace vesk::ui
