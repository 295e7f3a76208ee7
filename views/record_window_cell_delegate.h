#pragma once
// Paints the record window's cells: background (the selection's, or the model's), text in the
// model's colour, aligned, elided when it does not fit. The style's item painting lays every cell's
// text out afresh; this one keeps each text it has drawn as a QStaticText, since both panes show
// the same few texts again and again (the dump's 257 byte texts, a layout's names, offsets and
// lengths), which makes stepping from record to record cheap. A cell cut short shows its whole
// text under the pointer.
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

namespace vesk::ui {

class RecordCellDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

  // The tooltip of a cell `width` pixels wide in `font`: its whole text when paint draws it cut
  // short, as the lists' cells show theirs, then the model's own tooltip (a field's findings).
  QString ToolTipOf(const QModelIndex& index, int width, const QFont& font) const;

 private:
  const QStaticText& Prepared(const QString& text, const QFont& font) const;

  // Texts drawn so far, for one font; emptied when the font changes or the cache grows past its cap.
  mutable QHash<QString, QStaticText> prepared_;
  mutable QFont preparedFont_;
};

}  // namespace vesk::ui
