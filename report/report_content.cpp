#include "report_content.h"

#include <algorithm>
#include <string_view>

#include "compare_dumps.h"
#include "folder_overview.h"
#include "load_side.h"
#include "report_sections.h"
#include "sides.h"

namespace vesk::report {
namespace {

// The sides the report covers: the one asked for, else each the folder holds a file of (both when
// it holds none, so that the inventory still says what is missing).
std::vector<const overview::SideOverview*> CoveredSides(const overview::FolderOverview& folder,
                                                        const ReportOptions& options) {
  std::vector<const overview::SideOverview*> sides;
  for (const overview::SideOverview& side : folder.sides) {
    if (options.side ? side.side == *options.side : side.anyFile()) sides.push_back(&side);
  }
  if (sides.empty()) {
    for (const overview::SideOverview& side : folder.sides) sides.push_back(&side);
  }
  return sides;
}

// The calculator's serial number as the identification file gives it, else the configuration.
std::string SerialNumber(const std::vector<const overview::SideOverview*>& sides) {
  for (const bool fromInfo : {true, false}) {
    for (const overview::SideOverview* side : sides) {
      for (const overview::IdentityField& field : side->identity) {
        if (field.field != "CFG_CALCULATOR_SERIAL_NUMBER") continue;
        const auto& value = fromInfo ? field.info : field.config;
        if (value && !value->empty()) return *value;
      }
    }
  }
  return {};
}

std::string RunningHeader(const ReportOptions& options, const overview::FolderOverview& folder,
                          const std::vector<const overview::SideOverview*>& sides) {
  const Language language = options.language;
  std::string serial = SerialNumber(sides);
  if (serial.empty()) serial = std::string(Say(language, {"（无）", "(none)"}));
  std::string sideList;
  for (const overview::SideOverview* side : sides) sideList += (sideList.empty() ? "" : ", ") + std::string(side->side);
  std::string span = folder.first().empty() ? std::string(Say(language, {"（无记录）", "(no records)"}))
                                            : folder.first() + " – " + folder.last();
  return std::string(Say(language, {"计量板序列号 ", "Calculator serial number "})) + serial + "  ·  " +
         std::string(Say(language, {"面 ", "Side "})) + sideList + "  ·  " + span;
}

}  // namespace

ReportContent BuildReport(const ReportOptions& options, const ReportServices& services) {
  ReportContent content;
  Document& document = content.document;
  document.language = options.language;

  const overview::FolderOverview folder = overview::BuildOverview(options.folder);
  const std::vector<const overview::SideOverview*> sides = CoveredSides(folder, options);
  document.title = std::string(Say(options.language, {"加油机计量板检查报告", "Dispenser calculator inspection report"}));
  document.runningHeader = RunningHeader(options, folder, sides);
  document.Add(Paragraph::Style::Title, document.title);
  document.Add(Paragraph::Style::Body, std::string(Say(options.language, {"目录：", "Folder: "})) +
                                           FolderText(options.folder));

  AddIdentity(document, sides);
  AddPricesAndConfiguration(document, sides, services);
  AddTotalizersAndFiles(document, folder, sides, services);
  AddChecks(document, sides);

  for (const overview::SideOverview* side : sides) {
    content.timelines.push_back(
        timeline::LoadSide(options.folder, side->side, timeline::kAllKinds, nullptr).timeline);
  }
  AddDays(document, content.timelines);

  if (options.earlier) {
    std::vector<compare::Dump> dumps;
    dumps.push_back(compare::LoadDump(*options.earlier));
    dumps.push_back(compare::LoadDump(options.folder));
    // In time order, as vesklog compare takes dumps: an "earlier" dump that holds later deliveries
    // than the folder is compared as the later one, rather than every counter going backwards.
    compare::Comparison comparison = compare::CompareDumps(std::move(dumps), {.side = options.side});
    AddSinceLastVisit(document, comparison, services);
  }

  AddEvidence(document, options, services);
  return content;
}

}  // namespace vesk::report
