#pragma once
// What the viewer's tests share: a message recorder in place of the modal box, a working folder of
// the test's own (the views read their files from the working directory), and byte builders.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "message_presenter.h"

namespace vesk::test {

class RecordingPresenter final : public ui::MessagePresenter {
 public:
  using ui::MessagePresenter::ShowMessage;
  void ShowMessage(QWidget*, const QString& text, const QString& detail) override {
    messages.append(text);
    details.append(detail);
  }
  QStringList messages;
  QStringList details;  // one per message, empty when it had none
};

// Makes a fresh temporary folder the working directory for the test's lifetime.
class ScopedWorkingDirectory {
 public:
  ScopedWorkingDirectory() : previous_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
  explicit ScopedWorkingDirectory(const QString& path) : previous_(QDir::currentPath()) { QDir::setCurrent(path); }
  ~ScopedWorkingDirectory() { QDir::setCurrent(previous_); }
  ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
  ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

  QString path() const { return QDir::currentPath(); }

 private:
  QTemporaryDir dir_;
  QString previous_;
};

using Bytes = std::vector<std::uint8_t>;

// Writes bytes to a file in the working directory; an existing file is replaced.
void WriteFile(const QString& name, const Bytes& bytes);
void RemoveFile(const QString& name);

// Seven BCD bytes YYYY MM DD hh mm ss, as the board stamps its records.
Bytes BcdDateTime(int year, int month, int day, int hour, int minute, int second);

// A debug record (130 bytes): the sequence number in BCD and the date-time at offset 105.
Bytes DebugRecord(int sequence, const Bytes& dateTime);

// Answers the modal windows a user action opens (a file dialog, a question), one answer each in the
// order they appear, from inside their own event loops. An answer not used by the time the object
// goes is a window that never came.
class ModalAnswers {
 public:
  using Answer = std::function<void(QWidget& modal)>;
  explicit ModalAnswers(std::initializer_list<Answer> answers);
  ~ModalAnswers();
  ModalAnswers(const ModalAnswers&) = delete;
  ModalAnswers& operator=(const ModalAnswers&) = delete;

  std::size_t unanswered() const { return answers_.size(); }

 private:
  std::deque<Answer> answers_;
  QTimer poll_;
};

// The widget painted into an image, one device pixel per logical pixel.
QImage Grab(QWidget& widget);

}  // namespace vesk::test
