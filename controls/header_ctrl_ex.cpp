#include "header_ctrl_ex.h"

#include <QPainter>
#include <QPixmap>

namespace vesk::ui {

CHeaderCtrlEx::CHeaderCtrlEx(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  // Column widths are only those the views set: nothing here may move, resize or sort a column.
  setSectionsClickable(false);
  setSectionsMovable(false);
  setSortIndicatorShown(false);
  setHighlightSections(false);
  setStretchLastSection(false);
  setSectionResizeMode(QHeaderView::Fixed);
  setMinimumSectionSize(0);
  setFixedHeight(kHeight);
}

QSize CHeaderCtrlEx::sizeHint() const { return QSize(QHeaderView::sizeHint().width(), kHeight); }

void CHeaderCtrlEx::paintEvent(QPaintEvent* /*event*/) {
  QWidget* surface = viewport();
  const int width = surface->width();
  const int height = surface->height();
  if (width <= 0 || height <= 0) return;

  // Everything goes into one picture first, so the header never shows half drawn.
  const qreal ratio = surface->devicePixelRatioF();
  QPixmap picture(QSize(qRound(width * ratio), qRound(height * ratio)));
  picture.setDevicePixelRatio(ratio);
  picture.fill(ToQColor(kBackground));
  {
    QPainter painter(&picture);
    painter.setFont(font());
    painter.setPen(Qt::black);
    const QColor separator = ToQColor(kSeparator);
    const QColor shine = ToQColor(kSeparatorShine);
    for (int section = 0; section < count(); ++section) {
      if (isSectionHidden(section)) continue;
      const int left = sectionViewportPosition(section);
      const int right = left + sectionSize(section);
      if (right < 0 || left > width) continue;

      // Titles are centred after the inset and clipped at the edges, never shortened.
      const QRect titleRect(left + kTitleInset, 0, right - left - kTitleInset, height);
      const QString title = model() != nullptr ? model()->headerData(section, orientation()).toString() : QString();
      if (titleRect.width() > 0 && !title.isEmpty()) {
        painter.save();
        painter.setClipRect(titleRect);
        painter.drawText(titleRect, Qt::AlignCenter | Qt::TextSingleLine, title);
        painter.restore();
      }
      painter.fillRect(QRect(right, 0, 1, height), separator);
      painter.fillRect(QRect(right + 1, 0, 1, height), shine);
    }
    painter.fillRect(QRect(0, height - 1, width, 1), separator);
  }
  QPainter screen(surface);
  screen.drawPixmap(0, 0, picture);
}

}  // namespace vesk::ui
