#pragma once
// The one way a view tells the user of a failure. The viewer shows a modal box with an OK button;
// tests put a recorder in its place and see the texts without a modal loop.
#include <memory>

#include <QString>

class QMessageBox;
class QWidget;

namespace vesk::ui {

class MessagePresenter {
 public:
  virtual ~MessagePresenter() = default;
  // text says what went wrong in the words the user knows ("打开文件失败！"); detail, when not
  // empty, says about what and why (the file's name, the system's reason).
  virtual void ShowMessage(QWidget* owner, const QString& text, const QString& detail) = 0;
  void ShowMessage(QWidget* owner, const QString& text) { ShowMessage(owner, text, QString()); }
};

// A warning box with only an OK button, captioned with the application's name.
class MessageBoxPresenter final : public MessagePresenter {
 public:
  using MessagePresenter::ShowMessage;
  void ShowMessage(QWidget* owner, const QString& text, const QString& detail) override;
};

// The box MessageBoxPresenter shows, not yet shown: the detail under the text, and wide enough
// that the window's caption is not cut short.
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* owner, const QString& text, const QString& detail);

}  // namespace vesk::ui
