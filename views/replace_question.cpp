#include "replace_question.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace vesk::ui {
namespace {

// The file dialog's own question, in Qt's own translation: the same words the user has just seen
// for the name picked. Not a literal in the call, so it is no text of the viewer's to translate.
constexpr const char* kQtContext = "QFileDialog";
constexpr const char* kQtReplaceQuestion = "%1 already exists.\nDo you want to replace it?";

}  // namespace

bool MayReplace(QWidget* parent, const QString& picked, const QString& target) {
  if (target == picked || !QFileInfo::exists(target)) return true;
  const QString question =
      QCoreApplication::translate(kQtContext, kQtReplaceQuestion).arg(QDir::toNativeSeparators(target));
  QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), question,
                  QMessageBox::Yes | QMessageBox::No, parent);
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace vesk::ui
