// The sections of what does not add up: the checks of the folder, and the comparison with the
// dump of an earlier visit.
#include <array>
#include <string>

#include "check_meanings.h"
#include "difference_columns.h"
#include "load_log_file.h"
#include "path_text.h"
#include "report_sections.h"

namespace vesk::report {
namespace {

// Turns check results into two sections of the report. AddChecks counts the findings of each side
// by check, then lists them one by one; AddSinceLastVisit takes a finished comparison of two dumps
// and splits its differences between a table of changes and one for the totalizers. Both append to
// the document in reading order and share the helpers that name a file and put a check into words.
// No checking or comparing happens here: the findings and differences arrive ready made, and
// flagged rows and paragraphs mark what needs attention.
std::string FileName(ViewKind kind, std::string_view side) {
  return PathText(LogFilePath({}, Describe(kind).prefix, side).filename());
}

// A finding by its check's name and meaning; a change that is no finding by its class, when it
// has one ("price"), as the comparison view says it.
std::string CompareCheckWords(Language language, const compare::Difference& difference) {
  if (!compare::IsFinding(difference.check)) {
    const compare::ClassWords words = compare::ClassInWords(difference.fieldClass);
    const std::string_view name = compare::CheckName(difference.check);
    // An empty English text stands for a class without words in either language; the bare check
    // name is then enough.
    return words.english.empty() ? std::string(name)
                                 : std::string(name) + " (" + std::string(Say(language, {words.chinese, words.english})) + ")";
  }
  // The check's enum value is the index into the table, so kCheckMeanings must keep the order of
  // the enum and hold an entry for each check that IsFinding accepts.
  const compare::CheckMeaning& meaning = compare::kCheckMeanings[static_cast<std::size_t>(difference.check)];
  return std::string(meaning.name) + " — " + std::string(Say(language, {meaning.chinese, meaning.english}));
}

// A finding's check by its name, as `vesklog check` lists it, and in words: what is wrong.
std::string CheckWords(Language language, const checks::Finding& finding) {
  return std::string(checks::CheckName(finding.check)) + " — " + std::string(Say(language, checks::FindingWords(finding)));
}

}  // namespace

// Writes section 4 in two passes over the same findings: a table of counts with one column per
// side, then, if the total is above zero, a table with a row for each finding.
void AddChecks(Document& document, const Sides& sides) {
  const Language language = document.language;
  document.Add(Paragraph::Style::Heading, std::string(Say(language, {"4 数据检查", "4 Checks"})));

  Table counts;
  counts.columns = {std::string(Say(language, {"检查", "Check"})), std::string(Say(language, {"含义", "Meaning"}))};
  // The meaning column gives up 0.09 for each side's column, so the widths still add up to 1: with
  // two sides they are 0.14, 0.68, 0.09 and 0.09.
  counts.widths = {0.14, 0.86 - 0.09 * static_cast<double>(sides.size())};
  for (const overview::SideOverview* side : sides) {
    counts.columns.push_back(std::string(Say(language, {"面 ", "Side "})) + std::string(side->side));
    counts.widths.push_back(0.09);
  }
  std::size_t total = 0;
  // Going through the table of checks rather than the findings gives a check that found nothing
  // its row of zeros too. With 0 findings on one side and 3 on the other, the row reads 0 and 3,
  // is flagged, and adds 3 to the total.
  for (const checks::CheckMeaning& meaning : checks::kCheckMeanings) {
    std::vector<std::string> row{std::string(meaning.name), std::string(Say(language, meaning.about))};
    bool any = false;
    for (const overview::SideOverview* side : sides) {
      std::size_t n = 0;
      for (const checks::Finding& finding : side->findings) n += finding.check == meaning.check ? 1 : 0;
      row.push_back(std::to_string(n));
      any = any || n > 0;
      total += n;
    }
    counts.AddRow(std::move(row), any);
  }
  document.Add(std::move(counts));

  // Without findings the section ends here, so the detailed table is never added with headings and
  // no rows.
  if (total == 0) {
    document.Add(Paragraph::Style::Body,
                 std::string(Say(language, {"没有发现问题：交易、总累和文件都对得上。",
                                            "No finding: the deliveries, the totalizers and the files add up."})));
    return;
  }
  document.Add(Paragraph::Style::Body,
               std::string(Say(language, {"发现的问题共 ", "Findings: "})) + std::to_string(total) +
                   std::string(Say(language, {" 个，逐条如下（应为：规则期望的值；实为：文件中的值）。",
                                              ", each below (expected: what the rule expected; found: what the file "
                                              "holds)."})),
               true);
  Table findings;
  findings.columns = {std::string(Say(language, {"文件", "File"})),     std::string(Say(language, {"位置", "Where"})),
                      std::string(Say(language, {"检查", "Check"})),    std::string(Say(language, {"字段", "Field"})),
                      std::string(Say(language, {"应为", "Expected"})), std::string(Say(language, {"实为", "Found"}))};
  findings.widths = {0.14, 0.17, 0.19, 0.23, 0.12, 0.15};
  findings.compact = true;
  for (const overview::SideOverview* side : sides) {
    for (const checks::Finding& finding : side->findings) {
      // A finding may lack a record, an offset or both; PlaceText leaves out what is absent, and
      // the cell is empty when both are. The six cells must follow the order of the columns above.
      findings.AddRow({FileName(finding.kind, finding.side), PlaceText(language, finding.record, finding.offset),
                       CheckWords(language, finding), finding.field, finding.expected, finding.found},
                      true);
    }
  }
  document.Add(std::move(findings));
}

// Writes section 6 from a comparison made by the caller: the two folders, the files that failed to
// load, the number of differences, then the two tables.
void AddSinceLastVisit(Document& document, const compare::Comparison& comparison, const ReportServices& services) {
  const Language language = document.language;
  document.Add(Paragraph::Style::Heading, std::string(Say(language, {"6 与上次读出相比", "6 Since the last visit"})));
  // The labels need both dumps, and the size test also guards the two index reads.
  if (comparison.dumps.size() == 2) {
    // The dumps in the time order of their latest deliveries, whichever was given as the earlier.
    document.Add(Paragraph::Style::Body, std::string(Say(language, {"较早的读出：", "Earlier dump: "})) +
                                             FolderText(comparison.dumps[0].folder()));
    document.Add(Paragraph::Style::Body, std::string(Say(language, {"较晚的读出：", "Later dump: "})) +
                                             FolderText(comparison.dumps[1].folder()));
  }
  for (const compare::Dump& dump : comparison.dumps) {
    for (const compare::DumpLoadFailure& failure : dump.failures) {
      // The text passed on is exactly a load failure's message, so LoadFailureWords can translate
      // it as a whole; path and reason follow as they are.
      document.Add(Paragraph::Style::Body,
                   LoadFailureWords(language, services, LoadFailureMessage(failure.failure)) + " " +
                       Utf8PathText(failure.path) + ": " + failure.reason,
                   true);
    }
  }

  // PutFindingsFirst reorders its argument in place, while the comparison is const and is still
  // needed for the record cells below, so a copy is sorted.
  std::vector<compare::Difference> differences = comparison.differences;
  compare::PutFindingsFirst(differences);
  std::size_t findingCount = 0;
  // Differences include the findings: five differences of which two are findings read
  // "Differences: 5, of which findings: 2."
  for (const compare::Difference& difference : differences) findingCount += compare::IsFinding(difference.check) ? 1 : 0;
  document.Add(Paragraph::Style::Body,
               std::string(Say(language, {"差异 ", "Differences: "})) + std::to_string(differences.size()) +
                   std::string(Say(language, {" 处，其中问题 ", ", of which findings: "})) + std::to_string(findingCount) +
                   std::string(Say(language, {" 处。", "."})),
               findingCount > 0);

  const auto columns = [&] {
    return std::vector<std::string>{std::string(Say(language, {"面", "Side"})), std::string(Say(language, {"文件", "File"})),
                                    std::string(Say(language, {"记录", "Record"})),
                                    std::string(Say(language, {"字段", "Field"})),
                                    std::string(Say(language, {"上次", "Earlier"})),
                                    std::string(Say(language, {"本次", "Later"})),
                                    std::string(Say(language, {"检查", "Check"}))};
  };
  const std::vector<double> widths{0.05, 0.15, 0.07, 0.2, 0.15, 0.18, 0.2};
  // Builds the seven cells in the order of the column headings. The record cell is made by
  // DifferenceCell, which needs the whole comparison and not just the one difference.
  const auto row = [&](const compare::Difference& d) {
    using compare::DifferenceColumn;
    return std::vector<std::string>{std::string(d.side), FileName(d.kind, d.side),
                                    compare::DifferenceCell(comparison, d, DifferenceColumn::Record), d.field, d.earlier,
                                    d.later, CompareCheckWords(language, d)};
  };

  Table changes{columns(), widths, {}, {}, true};
  Table reconciliation{columns(), widths, {}, {}, true};
  for (const compare::Difference& difference : differences) {
    // Totalizer differences go to the reconciliation and the rest to the changes. Rows are
    // appended in list order, so each table keeps its findings first.
    Table& into = difference.kind == ViewKind::Totalizer ? reconciliation : changes;
    into.AddRow(row(difference), compare::IsFinding(difference.check));
  }
  document.Add(Paragraph::Style::Subheading, std::string(Say(language, {"变更与问题", "Changes and findings"})));
  // Emptiness is tested before the table is moved into the document. The subheading is already
  // there, so an empty table is replaced by a sentence saying there was no change.
  if (changes.rows.empty()) {
    document.Add(Paragraph::Style::Body, std::string(Say(language, {"配置、身份和记录没有变化。",
                                                                    "Configuration, identity and records: no change."})));
  } else {
    document.Add(std::move(changes));
  }
  document.Add(Paragraph::Style::Subheading, std::string(Say(language, {"总累核对", "Reconciliation of the meters"})));
  document.Add(Paragraph::Style::Note,
               std::string(Say(language, {"两次读出之间总累的增长与其间交易之和相比，差额超过 0.01 即为问题。",
                                          "The totalizers' growth between the two dumps against the sum of the "
                                          "deliveries in between; a variance beyond 0.01 is a finding."})));
  if (reconciliation.rows.empty()) {
    document.Add(Paragraph::Style::Body, std::string(Say(language, {"总累没有可比较的变化。",
                                                                    "The totalizers: nothing to compare."})));
  } else {
    document.Add(std::move(reconciliation));
  }
}

}  // namespace vesk::report
