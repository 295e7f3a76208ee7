/*
 * Draws cells and decides their tooltips from one measurement. Prepared lays a text out and caches
 * it, paint draws that layout or a shortened one, and ToolTipOf compares the same layout's width
 * with the cell's to tell whether paint cuts it; helpEvent shows the result. The cache changes
 * inside const methods, so painting and tooltips belong on one thread, and it serves a single font
 * at a time.
 */
#include "record_window_cell_delegate.h"

#include <QAbstractItemView>
#include <QBrush>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace vesk::ui {
namespace {

// About a thousand records' worth of changing texts; far more than a session of stepping needs.
constexpr qsizetype kMaxPreparedTexts = 8192;
// The space between a cell's edge and its text, as the style's item painting leaves it.
constexpr int kTextMargin = 3;

}  // namespace

// The reference points into the hash, so it holds only until the next call, which may insert or
// clear. Reaching the cap empties the whole cache, even when the text asked for is in it.
const QStaticText& RecordCellDelegate::Prepared(const QString& text, const QFont& font) const {
  if (font != preparedFont_ || prepared_.size() >= kMaxPreparedTexts) {
    prepared_.clear();
    preparedFont_ = font;
  }
  auto found = prepared_.find(text);
  if (found == prepared_.end()) {
    QStaticText prepared(text);
    prepared.setTextFormat(Qt::PlainText);
    prepared.setPerformanceHint(QStaticText::AggressiveCaching);
    prepared.prepare(QTransform(), font);
    found = prepared_.insert(text, prepared);
  }
  return *found;
}

// A cell 50 pixels wide leaves 44 for text: a layout of 44 fits, one of 45 is cut. The model's
// tooltip is not repeated when it equals the text.
QString RecordCellDelegate::ToolTipOf(const QModelIndex& index, int width, const QFont& font) const {
  const QString own = index.data(Qt::ToolTipRole).toString();
  const QString text = index.data(Qt::DisplayRole).toString();
  // The same measure paint elides by.
  const bool cut = !text.isEmpty() && Prepared(text, font).size().width() > width - 2 * kTextMargin;
  if (!cut || own == text) return own;
  return own.isEmpty() ? text : text + QLatin1Char('\n') + own;
}

bool RecordCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) {
  if (event == nullptr || view == nullptr || event->type() != QEvent::ToolTip || !index.isValid()) {
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  }
  const QString tip = ToolTipOf(index, option.rect.width(), option.font);
  // With nothing to say, a tip still up from another cell is taken down and the event left
  // unaccepted.
  if (tip.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
    return false;
  }
  QToolTip::showText(event->globalPos(), tip, view, option.rect);
  return true;
}

void RecordCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  const QPalette::ColorGroup group = option.state.testFlag(QStyle::State_Enabled)
                                         ? (option.state.testFlag(QStyle::State_Active) ? QPalette::Active : QPalette::Inactive)
                                         : QPalette::Disabled;
  // Selection wins over the model's colours, for background and text alike; with neither a
  // selection nor a model background, nothing is filled.
  if (selected) {
    painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
  } else if (const QVariant background = index.data(Qt::BackgroundRole); background.isValid()) {
    painter->fillRect(option.rect, background.value<QBrush>());
  }

  const QString text = index.data(Qt::DisplayRole).toString();
  if (text.isEmpty()) return;
  const QRect room = option.rect.adjusted(kTextMargin, 0, -kTextMargin, 0);
  if (room.width() <= 0) return;

  QColor colour = option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
  if (!selected) {
    if (const QVariant foreground = index.data(Qt::ForegroundRole); foreground.isValid()) {
      colour = foreground.value<QBrush>().color();
    }
  }
  const Qt::Alignment alignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());

  painter->save();
  // Colour is no part of the cache key, since static text takes the painter's pen when drawn.
  painter->setPen(colour);
  painter->setFont(option.font);
  const QStaticText* shown = &Prepared(text, option.font);
  QStaticText elided;
  if (shown->size().width() > room.width()) {
    // Rare: a long name, bytes or text in a narrow column; laid out for this paint only.
    elided.setText(option.fontMetrics.elidedText(text, Qt::ElideRight, room.width()));
    elided.setTextFormat(Qt::PlainText);
    elided.prepare(QTransform(), option.font);
    shown = &elided;
  }
  const QSizeF size = shown->size();
  qreal x = room.left();
  if (alignment.testFlag(Qt::AlignRight)) {
    // QRect::right() is the last pixel inside, hence the 1: a cell at 100, 60 wide, has room from
    // 103 to 156, so a text 20 wide starts at 157 - 20 = 137.
    x = room.right() + 1 - size.width();
  } else if (alignment.testFlag(Qt::AlignHCenter)) {
    x = room.left() + (room.width() - size.width()) / 2;
  }
  const qreal y = room.top() + (room.height() - size.height()) / 2;
  painter->drawStaticText(QPointF(x, y), *shown);
  painter->restore();
}

}  // namespace vesk::ui
