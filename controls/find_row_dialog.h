#pragma once
// The small "查找" window of a list: a text, "下一个" and "上一个". It stays open beside the list
// while the user walks the matches; Enter in the text finds the next one.
#include <QDialog>

#include "row_search.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vesk::ui {

class FindRowDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit FindRowDialog(QWidget* parent);

  QLineEdit* textEdit() const { return m_text; }
  QPushButton* nextButton() const { return m_next; }
  QPushButton* previousButton() const { return m_previous; }
  // Empty, or the line that says nothing matched.
  QLabel* statusLabel() const { return m_status; }

  // Shows the outcome of the last search: found, or "找不到" with the text.
  void ShowResult(bool found);

 signals:
  void findRequested(const QString& text, vesk::ui::SearchDirection direction);

 private:
  void Request(SearchDirection direction);

  QLineEdit* m_text;
  QPushButton* m_next;
  QPushButton* m_previous;
  QLabel* m_status;
};

}  // namespace vesk::ui
