/*
 * Builds a short description of a timeline event from a few of its record's cells. Deliveries and
 * faults go through tables that pair a field with its Chinese and English labels, printed in table
 * order by one template; a debug record follows a fixed pattern without labels. Cell text is
 * appended just as the timeline returns it.
 */
#include "event_summary.h"

#include <array>
#include <string_view>

#include "debug_layout.h"
#include "fault_layout.h"
#include "transaction_layout.h"

namespace vesk::timeline {
namespace {

// The pointer refers to a layout's static field definition, as a constexpr table requires, so
// nothing here owns it.
struct Labelled {
  const FieldDef* field;
  std::string_view chinese;
  std::string_view english;
};

constexpr std::array<Labelled, 5> kDeliveryParts{{
    {&FieldNamed(kTransactionFields, "TR_LOGICAL_NOZZLE"), "油枪", "nozzle"},
    {&FieldNamed(kTransactionFields, "TR_PRODUCT_ID"), "油品", "product"},
    {&FieldNamed(kTransactionFields, "TR_VOLUME"), "升数", "volume"},
    {&FieldNamed(kTransactionFields, "TR_AMOUNT"), "金额", "amount"},
    {&FieldNamed(kTransactionFields, "TR_UNIT_PRICE"), "单价", "price"},
}};
constexpr std::array<Labelled, 4> kFaultParts{{
    {&FieldNamed(kFaultFields, "ERROR_CLASS_ID"), "类别", "class"},
    {&FieldNamed(kFaultFields, "MODULE_ID"), "模块", "module"},
    {&FieldNamed(kFaultFields, "EVENT_ERR_ID"), "事件", "event"},
    {&FieldNamed(kFaultFields, "DETAIL_ID"), "详情", "detail"},
}};
constexpr const FieldDef& kDebugFile = FieldNamed(kDebugFields, "FILE_NAME");
constexpr const FieldDef& kDebugLine = FieldNamed(kDebugFields, "LINE_NB");
constexpr const FieldDef& kDebugText = FieldNamed(kDebugFields, "TEXT");

// If the first two cells are 3 and 92, the English text begins "nozzle 3, product 92"; an empty
// cell still leaves its label and the space after it.
template <std::size_t N>
void AppendLabelled(std::string& text, const SideTimeline& timeline, const Event& event,
                    const std::array<Labelled, N>& parts, Language language) {
  const std::string_view separator = language == Language::Chinese ? "，" : ", ";
  for (std::size_t i = 0; i < N; ++i) {
    if (i > 0) text.append(separator);
    text.append(language == Language::Chinese ? parts[i].chinese : parts[i].english);
    text.push_back(' ');
    text.append(timeline.Cell(event, *parts[i].field));
  }
}

}  // namespace

// Appends without clearing, so a caller can put its own text ahead. Both delivery kinds share one
// table of transaction fields.
void AppendSummary(std::string& text, const SideTimeline& timeline, const Event& event, Language language) {
  switch (event.kind) {
    case EventKind::Offline:
    case EventKind::Delivery: AppendLabelled(text, timeline, event, kDeliveryParts, language); return;
    case EventKind::Fault: AppendLabelled(text, timeline, event, kFaultParts, language); return;
    case EventKind::Debug:
      // Language plays no part here: cells main.c, 310 and started give "main.c:310 started".
      text.append(timeline.Cell(event, kDebugFile));
      text.push_back(':');
      text.append(timeline.Cell(event, kDebugLine));
      text.push_back(' ');
      text.append(timeline.Cell(event, kDebugText));
      return;
  }
}

std::string Summary(const SideTimeline& timeline, const Event& event, Language language) {
  std::string text;
  AppendSummary(text, timeline, event, language);
  return text;
}

}  // namespace vesk::timeline
