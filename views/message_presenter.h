#pragma once
// The one way a view tells the user of a failure. The viewer shows a modal box with an OK button;
// tests put a recorder in its place and see the texts without a modal loop.
#include <QString>

class QWidget;

namespace vesk::ui {

class MessagePresenter {
 public:
  virtual ~MessagePresenter() = default;
  virtual void ShowMessage(QWidget* owner, const QString& text) = 0;
};

// A warning box with only an OK button, captioned with the application's name.
class MessageBoxPresenter final : public MessagePresenter {
 public:
  void ShowMessage(QWidget* owner, const QString& text) override;
};

}  // namespace vesk::ui
