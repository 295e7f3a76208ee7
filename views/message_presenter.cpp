#include "message_presenter.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace vesk::ui {

void MessageBoxPresenter::ShowMessage(QWidget* owner, const QString& text) {
  QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), text, QMessageBox::Ok, owner);
  box.exec();
}

}  // namespace vesk::ui
