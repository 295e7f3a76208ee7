#pragma once
// The report's sections, each appended to the document in its order: identity, prices and
// configuration, totalizers and files, checks, the days, since the last visit, evidence.
#include <string>
#include <string_view>
#include <vector>

#include "check_meanings.h"
#include "compare_dumps.h"
#include "folder_overview.h"
#include "report_content.h"
#include "report_document.h"
#include "report_options.h"
#include "side_timeline.h"

namespace vesk::report {

// A fixed text of the report in both its languages, as the checks' words are.
using Words = checks::Words;
constexpr std::string_view Say(Language language, Words words) {
  return language == Language::Chinese ? words.chinese : words.english;
}

// A folder as the report names it.
std::string FolderText(const std::filesystem::path& folder);
// A record's place as every list names it: "记录 N，文件偏移 D（0xH）" / "record N, offset D (0xH)".
std::string PlaceText(Language language, std::optional<std::size_t> record, std::optional<std::size_t> offset);

// A loading failure's text ("文件太大！ 2097152 bytes; …") in the report's language: the fixed
// message the board's tools show is translated as the viewer translates it, the reason kept.
std::string LoadFailureWords(Language language, const ReportServices& services, std::string_view failureText);

using Sides = std::vector<const overview::SideOverview*>;

void AddIdentity(Document& document, const Sides& sides);
void AddPricesAndConfiguration(Document& document, const Sides& sides, const ReportServices& services);
void AddTotalizersAndFiles(Document& document, const overview::FolderOverview& folder, const Sides& sides,
                           const ReportServices& services);
void AddChecks(Document& document, const Sides& sides);
void AddDays(Document& document, const std::vector<timeline::SideTimeline>& timelines);
void AddSinceLastVisit(Document& document, const compare::Comparison& comparison, const ReportServices& services);
void AddEvidence(Document& document, const ReportOptions& options, const ReportServices& services);

}  // namespace vesk::report
