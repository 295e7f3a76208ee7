#pragma once
// The main window: the navigation buttons on the left and, right of them, the view area in which
// exactly one view is shown. Each view is made on the first press of its button and then only
// hidden and shown again, keeping its rows, side, pickers and filter request.
#include <array>
#include <vector>

#include <QDialog>
#include <QIcon>

#include "view_kinds.h"

class QPushButton;

namespace vesk::ui {

class MessagePresenter;
class RecordView;

class CVeskLogViewerDlg final : public QDialog {
  Q_OBJECT

 public:
  explicit CVeskLogViewerDlg(MessagePresenter& messages, QWidget* parent = nullptr);

  // The client size of the template in pixels.
  static QSize TemplateClientSize();

  // Measured once, when the window was made; resizing the window moves nothing.
  QRect viewArea() const { return m_viewArea; }
  // Every view made so far, in the order of first use.
  const std::vector<RecordView*>& views() const { return m_views; }
  // The view of a kind, or nullptr before its button was first pressed.
  RecordView* view(ViewKind kind) const { return m_slots[static_cast<std::size_t>(kind)]; }
  // nullptr for an id that is not a navigation button.
  QPushButton* button(int id) const;

  // What every navigation button does for its view; also reachable for the hidden button 1005.
  void OpenView(ViewKind kind);

 private:
  QIcon m_hIcon;
  QRect m_viewArea;
  MessagePresenter& m_messages;
  std::vector<RecordView*> m_views;
  std::array<RecordView*, static_cast<std::size_t>(ViewKind::Count)> m_slots{};
  std::vector<std::pair<int, QPushButton*>> m_buttons;
};

// The font of the main window and its views.
QFont DialogFont();

// The application icon, resource 128, in all its sizes.
QIcon ApplicationIcon();

}  // namespace vesk::ui
