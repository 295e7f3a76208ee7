#include "message_presenter.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace vesk::ui {
namespace {

// Room in a title bar besides its text: the icon, the close button and the frame's margins, as
// wide as the widest of the platforms' title bars leave.
constexpr int kTitleBarRoom = 120;

// The width a window needs for its whole caption in the title bar's font.
int CaptionWidth(const QString& caption) {
  return QFontMetrics(QFontDatabase::systemFont(QFontDatabase::TitleFont)).horizontalAdvance(caption) + kTitleBarRoom;
}

}  // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* owner, const QString& text, const QString& detail) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, QCoreApplication::applicationName(), text,
                                           QMessageBox::Ok, owner);
  if (!detail.isEmpty()) box->setInformativeText(detail);
  // A box is as wide as its text: with a short one ("文件太大！") the window manager cut the caption
  // to "Ve… er". QMessageBox sizes itself from its layout, so the room goes in there.
  if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
    grid->addItem(new QSpacerItem(CaptionWidth(box->windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  return box;
}

void MessageBoxPresenter::ShowMessage(QWidget* owner, const QString& text, const QString& detail) {
  MakeMessageBox(owner, text, detail)->exec();
}

}  // namespace vesk::ui
