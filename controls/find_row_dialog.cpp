/*
 * Turns button presses into findRequested signals and shows the outcome; the receiver does the
 * search and reports back through ShowResult.
 */
#include "find_row_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vesk::ui {

FindRowDialog::FindRowDialog(QWidget* parent)
    : QDialog(parent),
      m_text(new QLineEdit(this)),
      m_next(new QPushButton(tr("下一个"), this)),
      m_previous(new QPushButton(tr("上一个"), this)),
      m_status(new QLabel(this)) {
  setWindowTitle(tr("查找"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(false);

  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(tr("查找内容："), this), 0, 0);
  layout->addWidget(m_text, 0, 1);
  layout->addWidget(m_next, 0, 2);
  layout->addWidget(m_previous, 1, 2);
  layout->addWidget(m_status, 1, 0, 1, 2);
  m_text->setMinimumWidth(200);

  // Enter in the text presses "下一个"; a focused button is pressed by Enter as in any dialog.
  m_next->setDefault(true);
  connect(m_next, &QPushButton::clicked, this, [this] { Request(SearchDirection::Forward); });
  connect(m_previous, &QPushButton::clicked, this, [this] { Request(SearchDirection::Backward); });
  // An outcome holds only for the text that was searched, so the first edit removes it.
  connect(m_text, &QLineEdit::textChanged, m_status, &QLabel::clear);
}

void FindRowDialog::Request(SearchDirection direction) {
  if (m_text->text().isEmpty()) return;
  emit findRequested(m_text->text(), direction);
}

void FindRowDialog::ShowResult(bool found) {
  if (found) {
    // Needed when the same text failed before: without an edit, textChanged has not cleared the
    // message.
    m_status->clear();
  } else {
    // Reads the field again, so the outcome must arrive before the text changes; CListCtrlH
    // reports it inside its findRequested handler.
    m_status->setText(tr("找不到“%1”").arg(m_text->text()));
  }
}

}  // namespace vesk::ui
