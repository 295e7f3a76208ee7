/*
 * Keeps the views' control positions as compile-time tables and hands them out as spans.
 * TemplateFor finds a record view's table by its ViewKind, while the checks, timeline, comparison
 * and overview views each have a function of their own. Two constexpr builders fill the tables
 * that differ in only a few places. The spans point into these constants, so they stay valid for
 * the whole run.
 */
#include "view_templates.h"

#include <array>

namespace vesk::ui {
namespace {

using C = ViewControl;

// Row order matters: Tab goes Query, Side, Start, End, List, Filter here, whereas HistoryTemplate
// puts List straight after Query.
constexpr std::array<ControlPlacement, 10> kTemplate129{{
    {C::Query, {404, 19, 66, 20}},
    {C::SideLabel, {30, 25, 35, 8}},
    {C::StartLabel, {29, 52, 44, 8}},
    {C::Side, {90, 23, 48, 50}},
    {C::EndLabel, {221, 52, 44, 8}},
    {C::Start, {90, 48, 100, 15}},
    {C::End, {274, 49, 100, 15}},
    {C::List, {35, 85, 253, 75}},
    {C::Heading, {30, 5, 40, 9}},
    {C::Filter, {404, 46, 66, 20}},
}};

// Templates 130 and 135 are alike; 131 sits one unit higher at the top.
constexpr std::array<ControlPlacement, 10> HistoryTemplate(int queryY, int sideLabelY, int sideY) {
  return {{
      {C::Heading, {30, 5, 40, 9}},
      {C::Query, {404, queryY, 66, 20}},
      {C::List, {82, 106, 253, 75}},
      {C::SideLabel, {30, sideLabelY, 35, 8}},
      {C::Side, {90, sideY, 48, 50}},
      {C::StartLabel, {29, 53, 44, 8}},
      {C::EndLabel, {221, 53, 44, 8}},
      {C::Start, {90, 49, 100, 15}},
      {C::End, {274, 50, 100, 15}},
      {C::Filter, {404, 47, 66, 20}},
  }};
}
constexpr auto kTemplate130 = HistoryTemplate(21, 27, 25);
constexpr auto kTemplate131 = HistoryTemplate(20, 26, 24);
constexpr auto kTemplate135 = HistoryTemplate(21, 27, 25);
constexpr auto kTemplate137 = HistoryTemplate(21, 27, 25);

constexpr std::array<ControlPlacement, 5> OneRecordTemplate(int headingWidth, DluRect query, DluRect label,
                                                            DluRect side) {
  // headingWidth is a minimum, because CreateControls widens a label to its size hint.
  return {{
      {C::Heading, {30, 5, headingWidth, 9}},
      {C::Query, query},
      {C::List, {82, 106, 253, 75}},
      {C::SideLabel, label},
      {C::Side, side},
  }};
}
constexpr auto kTemplate132 = OneRecordTemplate(40, {261, 35, 66, 20}, {82, 40, 35, 8}, {140, 38, 48, 50});
constexpr auto kTemplate133 = OneRecordTemplate(40, {304, 32, 66, 20}, {82, 39, 35, 8}, {142, 37, 48, 50});
constexpr auto kTemplate134 = OneRecordTemplate(56, {287, 34, 66, 20}, {92, 40, 35, 8}, {146, 37, 48, 50});
constexpr auto kTemplate136 = OneRecordTemplate(40, {304, 32, 66, 20}, {82, 39, 35, 8}, {142, 37, 48, 50});
constexpr std::array<ControlPlacement, 3> kTemplate138{{
    {C::Heading, {30, 5, 40, 9}},
    {C::Query, {304, 32, 66, 20}},
    {C::List, {82, 106, 253, 75}},
}};

// In the order of ViewKind.
constexpr std::array<ViewTemplate, static_cast<std::size_t>(ViewKind::Count)> kTemplates{{
    {129, ViewKind::Offline, kTemplate129},
    {130, ViewKind::Transactions, kTemplate130},
    {131, ViewKind::Faults, kTemplate131},
    {132, ViewKind::Config, kTemplate132},
    {133, ViewKind::Totalizer, kTemplate133},
    {134, ViewKind::CalculatorInfo, kTemplate134},
    {135, ViewKind::Debug, kTemplate135},
}};

// A template places the date filter's controls exactly when its view's layout has a date key.
static_assert([] {
  // A mismatch stops the build: kTemplate131 has a Filter row, so Faults must have a date filter;
  // kTemplate132 has none, so Config must not. Only the Filter row is looked at.
  for (const auto& view : kTemplates) {
    bool placesFilter = false;
    for (const auto& placement : view.controls) placesFilter = placesFilter || placement.control == C::Filter;
    if (placesFilter != Describe(view.kind).hasDateFilter()) return false;
  }
  return true;
}());

}  // namespace

// The kind's value is the index, so a row moved in kTemplates would give a view another's
// controls. Count is one past the end and must not be passed.
const ViewTemplate& TemplateFor(ViewKind kind) { return kTemplates[static_cast<std::size_t>(kind)]; }

std::span<const ControlPlacement> ChecksTemplate() { return kTemplate136; }

std::span<const ControlPlacement> TimelineTemplate() { return kTemplate137; }

std::span<const ControlPlacement> CompareTemplate() { return kTemplate138; }

// Shared with CompareTemplate, so a change to kTemplate138 moves the controls of both views.
std::span<const ControlPlacement> OverviewTemplate() { return kTemplate138; }

}  // namespace vesk::ui
