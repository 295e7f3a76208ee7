// vesklog: decode the calculator board's log dumps on the command line.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "check_command.h"
#include "compare_command.h"
#include "export_command.h"
#include "report_command.h"
#include "timeline_command.h"
#include "view_command.h"

namespace {

constexpr const char* kFooter = R"(
Reads <prefix><side>.bin from DIR (or PATH) and prints the rows the viewer shows for it:
  offline  standalone_trans_   trans  trans_record_   error  err_record_   debug  debug_
  config   config_             total  total_          info   calcu_info_

Dates for --from/--to (offline, trans, error, debug only): "YYYY-MM-DD hh:mm:ss" or "YYYY-MM-DD"
(--from starts at 00:00:00, --to ends at 23:59:59), both checked against the calendar; or 14
digits YYYYMMDDhhmmss, a raw key taken as it stands, so that garbled dates can be selected too.
Either turns the filter on; a missing --from is 00000000000000, a missing --to 99991231235959,
and --from must not be later than --to. A record is shown when its date-time digits lie between
the two, both included; a record without a date-time is never shown by a filter.

--columns TR_AMOUNT,END_DATETIME prints those columns in that order, in any format; the names
are the titles as shown (类型, 字段, 数值 for config, total and info).

--flags adds a last column "flags" saying what in a row is no valid value of its field: erased
(an empty slot, all 0xFF or 0x00), cut (the cut-off last record), bad-digits:FIELD (a BCD digit
above 9), bad-date:FIELD (no real date and time), joined with ';'; empty when all is well.

--format xlsx writes an Excel workbook into --output FILE (required): texts stay text exactly as
decoded, counts and codes are numbers, amounts numbers with two decimals, date-times dates, and
flagged values their text. --output FILE writes the other formats into FILE too.

Output is UTF-8 unless --encoding gbk. --bom starts a UTF-8 CSV with a byte order mark, the sign
of UTF-8 to programs on Windows; with gbk it is a usage error. For a spreadsheet write xlsx: a
CSV cannot keep 000000000137 or =1+1 as text, a workbook does. In the table
and records formats, control characters in log texts show as visible signs. Notices about a
short or cut-off file go to stderr; the rows are still printed in full.

`vesklog export ROOT` decodes every log file under ROOT into one file per kind (see
vesklog export --help). `vesklog check` checks that a folder's deliveries and totalizers add up
(see vesklog check --help). `vesklog timeline` lists a side's deliveries, faults and debug records
in time order (see vesklog timeline --help). `vesklog compare EARLIER LATER` lists what changed
between two visits' dumps of a dispenser (see vesklog compare --help). `vesklog report --dir DIR
--output FILE.pdf` writes the inspection report of a folder (see vesklog report --help).

Exit status: 0 success; 1 the file cannot be opened ("打开文件失败！") or is too large
("文件太大！"), followed on stderr by the path and the reason, or the output cannot be written
("vesklog: cannot write FILE: reason"); 2 a usage error. Every failure is one line on stderr.)";

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // Rows go out byte for byte: no CRLF translation of our own line ends.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  using namespace vesk::cli;

  CLI::App app("Decode the calculator board's log files.", "vesklog");
  app.footer(kFooter);
  // As GNU tools say it: the program, its package in brackets, the version.
  app.set_version_flag("--version", "vesklog (" VESK_PACKAGE ") " VESK_VERSION, "print vesklog's version and exit");
  // KIND and its options sit on the app itself; further commands come as subcommands (CLI11 takes
  // a word that names a subcommand as that subcommand, never as KIND) and are dispatched below.
  ViewCommandOptions options;
  AddViewCommandOptions(app, options);
  ExportOptions exportOptions;
  CLI::App* exportCommand = AddExportCommand(app, exportOptions);
  CheckOptions checkOptions;
  CLI::App* checkCommand = AddCheckCommand(app, checkOptions);
  TimelineOptions timelineOptions;
  CLI::App* timelineCommand = AddTimelineCommand(app, timelineOptions);
  CompareCommandOptions compareOptions;
  CLI::App* compareCommand = AddCompareCommand(app, compareOptions);
  ReportCommandOptions reportOptions;
  CLI::App* reportCommand = AddReportCommand(app, reportOptions);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForVersion& version) {
    return app.exit(version);
  } catch (const CLI::ParseError& error) {
    return ReportUsageError(stderr, error.what());
  }
  // A failure the commands do not report themselves (memory, a library's exception) must still
  // say what it was: left to the runtime it ends the program with an abort and, on Windows, with
  // nothing on stderr at all.
  try {
    if (exportCommand->parsed()) return RunExport(exportOptions, stderr);
    if (checkCommand->parsed()) return RunCheck(checkOptions, stdout, stderr);
    if (timelineCommand->parsed()) return RunTimeline(timelineOptions, stdout, stderr);
    if (compareCommand->parsed()) return RunCompare(compareOptions, stdout, stderr);
    if (reportCommand->parsed()) return RunReport(reportOptions, argc, argv, stderr);
    return RunViewCommand(options, stdout, stderr);
  } catch (const std::exception& error) {
    return ReportUnexpectedFailure(stderr, error.what());
  } catch (...) {
    return ReportUnexpectedFailure(stderr, "");
  }
}
