#pragma once
// The column header of every list: 30 pixels high, painted whole into an off-screen picture and
// put on the screen in one copy. The list keeps it disabled, so it never reacts to the mouse.
#include <QHeaderView>

#include "colorref.h"

namespace vesk::ui {

class CHeaderCtrlEx final : public QHeaderView {
  Q_OBJECT

 public:
  static constexpr int kHeight = 30;
  static constexpr COLORREF kBackground = 0x00E6E89F;  // R 159, G 232, B 230
  static constexpr COLORREF kSeparator = 0x00FFE4E1;   // R 225, G 228, B 255
  static constexpr COLORREF kSeparatorShine = 0x00FFFFFF;
  static constexpr int kTitleInset = 5;

  explicit CHeaderCtrlEx(QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace vesk::ui
