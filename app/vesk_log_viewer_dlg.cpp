#include "vesk_log_viewer_dlg.h"

#include <QPushButton>

#include "main_window_template.h"
#include "view_dialogs.h"

// Resources compiled into a static library must be registered by hand, outside any namespace.
static void RegisterViewerResources() { Q_INIT_RESOURCE(vesk); }

namespace vesk::ui {

QIcon ApplicationIcon() {
  RegisterViewerResources();
  QIcon icon;
  for (int size : {16, 32, 48, 256}) icon.addFile(QStringLiteral(":/vesk/icon128_%1.png").arg(size), QSize(size, size));
  return icon;
}

QFont DialogFont() {
  // The templates' 8-point dialog font is about 11 pixels; a sans face with Arial's metrics keeps
  // the picker texts inside the template widths, and Qt falls back to a CJK face for Chinese.
  QFont font;
  font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
  font.setPixelSize(12);
  return font;
}

QSize CVeskLogViewerDlg::TemplateClientSize() {
  return QSize(DluToPixelsX(kMainWidthDlu), DluToPixelsY(kMainHeightDlu));
}

CVeskLogViewerDlg::CVeskLogViewerDlg(MessagePresenter& messages, QWidget* parent)
    : QDialog(parent), m_hIcon(ApplicationIcon()), m_messages(messages) {
  // Minimise and maximise boxes, a system menu, and a border that does not size.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setSizeGripEnabled(false);
  setWindowTitle(QString::fromUtf8(kMainCaption.data(), static_cast<qsizetype>(kMainCaption.size())));
  setWindowIcon(m_hIcon);
  setFont(DialogFont());
  resize(TemplateClientSize());

  QWidget* previous = nullptr;
  for (const auto& entry : kNavigationButtons) {
    auto* button = new QPushButton(QString::fromUtf8(entry.text.data(), static_cast<qsizetype>(entry.text.size())), this);
    button->setObjectName(QStringLiteral("button%1").arg(entry.id));
    button->setAutoDefault(false);
    button->setGeometry(ToPixels(entry.rect));
    button->setVisible(entry.visible);
    const ViewKind kind = entry.view;
    connect(button, &QPushButton::clicked, this, [this, kind] { OpenView(kind); });
    if (previous != nullptr) setTabOrder(previous, button);
    previous = button;
    m_buttons.emplace_back(entry.id, button);
  }

  QRect area = rect();
  area.setLeft(kViewAreaLeft);
  m_viewArea = area.adjusted(kViewAreaRim, kViewAreaRim, -kViewAreaRim, -kViewAreaRim);
}

QPushButton* CVeskLogViewerDlg::button(int id) const {
  for (const auto& [buttonId, button] : m_buttons) {
    if (buttonId == id) return button;
  }
  return nullptr;
}

void CVeskLogViewerDlg::OpenView(ViewKind kind) {
  for (RecordView* shown : m_views) shown->hide();

  RecordView*& slot = m_slots[static_cast<std::size_t>(kind)];
  if (slot != nullptr) {
    // Made before: it keeps its place, layout and everything in it.
    slot->show();
    return;
  }
  slot = CreateView(kind, m_messages, this);
  slot->setGeometry(m_viewArea);
  slot->LayoutList();
  slot->show();
  m_views.push_back(slot);
}

}  // namespace vesk::ui
