// The evidence: which files the report was read from, as anyone can check them again (size,
// modification time, SHA-256), which program made it, with which options, and when.
#include <chrono>
#include <string>
#include <system_error>

#include "load_log_file.h"
#include "log_folder.h"
#include "moment.h"
#include "path_text.h"
#include "report_sections.h"

namespace vesk::report {
namespace {

// The file's modification time in UTC, "YYYY-MM-DD hh:mm:ss UTC": the same file gives the same
// text on any machine, whatever its time zone.
std::string ModifiedText(const std::filesystem::path& path) {
  // The error_code overload reports a failure instead of throwing, so a file whose time cannot be
  // read costs one cell, not the whole report.
  std::error_code error;
  const auto written = std::filesystem::last_write_time(path, error);
  if (error) return "—";
  // The epoch of file_clock differs between standard libraries. Converting to the system clock
  // first gives seconds since 1970 in UTC; the cast then drops the fraction.
  const auto system = std::chrono::file_clock::to_sys(written);
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
  return timeline::MomentText(seconds) + " UTC";
}

// Appends a row for each known log file the folder holds, going by view and then side rather than
// by directory order, so the rows come in a fixed order. Other files in the folder are not listed.
void AddFolderFiles(Table& table, Language language, const std::filesystem::path& folder,
                    const ReportServices& services) {
  LogFolderListing listing = ListLogFolder(folder);
  for (const ViewDescriptor& view : AllViews()) {
    for (const std::string_view side : kSides) {
      if (!listing.has(LogFileSlot(view.kind, side))) continue;
      const std::filesystem::path path = LogFilePath(folder, view.prefix, side);
      std::error_code error;
      const bool regular = std::filesystem::is_regular_file(path, error);
      // On failure file_size returns the largest value of its type, so the size is printed below
      // only while error is clear.
      const auto size = regular ? std::filesystem::file_size(path, error) : 0;
      std::string failure;
      // The service is tested before the call because calling an empty std::function throws. The
      // digest call fills failure when it cannot read the file; for anything but a regular file it
      // is not made, and the next line supplies the reason.
      std::string digest = regular && services.digest ? services.digest(path, failure) : std::string();
      if (!regular) failure = std::string(Say(language, {"不是普通文件", "not a regular file"}));
      // The last cell holds the digest or, without one, the reason, and an empty digest also flags
      // the row.
      table.AddRow({Utf8PathText(path), regular && !error ? std::to_string(size) : std::string(), ModifiedText(path),
                    digest.empty() ? failure : digest},
                   digest.empty());
    }
  }
}

}  // namespace

void AddEvidence(Document& document, const ReportOptions& options, const ReportServices& services) {
  const Language language = document.language;
  document.Add(Paragraph::Style::Heading, std::string(Say(language, {"7 依据", "7 Evidence"})));
  document.Add(Paragraph::Style::Note,
               std::string(Say(language, {"本报告读取的每个文件，及其大小、修改时间（UTC）和 SHA-256：用同样的文件和选项可以重新得出同样的报告。",
                                          "Every file this report was read from, with its size, modification time "
                                          "(UTC) and SHA-256: the same files and options make the same report."})));
  Table files;
  files.columns = {std::string(Say(language, {"文件", "File"})), std::string(Say(language, {"字节", "Bytes"})),
                   std::string(Say(language, {"修改时间", "Modified"})), "SHA-256"};
  // The widths are shares of the table and add up to 1; over half goes to the digest, which is 64
  // characters long.
  files.widths = {0.24, 0.07, 0.18, 0.51};
  files.compact = true;
  AddFolderFiles(files, language, options.folder, services);
  // The earlier dump's files join the same table. Rows show the path with its folder, which tells
  // apart files of the same name in the two dumps.
  if (options.earlier) AddFolderFiles(files, language, *options.earlier, services);
  if (files.rows.empty()) {
    document.Add(Paragraph::Style::Body, std::string(Say(language, {"目录中没有日志文件。", "The folder holds no log file."})),
                 true);
  } else {
    document.Add(std::move(files));
  }

  Table made;
  made.columns = {std::string(Say(language, {"项目", "Item"})), std::string(Say(language, {"内容", "Value"}))};
  made.widths = {0.25, 0.75};
  made.AddRow({std::string(Say(language, {"程序", "Program"})), options.program});
  std::string given;
  // Joins the arguments with single spaces and none in front: "a" and "b" give "a b".
  for (const std::string& argument : options.given) given += (given.empty() ? "" : " ") + argument;
  made.AddRow({std::string(Say(language, {"选项", "Options"})), given});
  // The time comes from the options, not from a clock read here, so equal options give equal text.
  made.AddRow({std::string(Say(language, {"生成时间", "Made at"})), options.made});
  document.Add(std::move(made));
}

}  // namespace vesk::report
