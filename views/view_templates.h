#pragma once
// The seven view templates: where each control sits (dialog units) and the tab order, which is the
// order of the rows. The list's place here is replaced by RecordView::LayoutList once the view is
// placed.
#include <span>

#include "dialog_units.h"
#include "view_kinds.h"

namespace vesk::ui {

enum class ViewControl { Heading, Query, SideLabel, Side, StartLabel, Start, EndLabel, End, Filter, List };

struct ControlPlacement {
  ViewControl control;
  DluRect rect;
};

struct ViewTemplate {
  int id;
  ViewKind kind;
  std::span<const ControlPlacement> controls;  // in tab order
};

const ViewTemplate& TemplateFor(ViewKind kind);

}  // namespace vesk::ui
