#pragma once
// The report of a folder of dumps (and, when one is given, what changed since an earlier dump), as
// plain data: its document in the chosen language and the side timelines its charts are drawn
// from. Everything in it comes from the libraries the viewer and vesklog show: the overview, the
// checks, the timeline and the comparison; the report makes no second copy of any of them.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "report_document.h"
#include "report_options.h"
#include "side_timeline.h"

namespace vesk::report {

// A file's SHA-256 as sha256sum prints it (64 lowercase hex digits), or an empty text with
// `failure` set when the file could not be read.
using FileDigest = std::function<std::string(const std::filesystem::path& path, std::string& failure)>;

// What the report asks of the program that makes it, which has the means: a file's digest, and a
// log text in the report's language (a configuration group's heading, as the viewer translates it).
struct ReportServices {
  FileDigest digest;
  std::function<std::string(std::string_view logText)> translateLogText;
};

struct ReportContent {
  Document document;
  // One per side the report covers, in side order; a Chart block indexes them.
  std::vector<timeline::SideTimeline> timelines;
};

ReportContent BuildReport(const ReportOptions& options, const ReportServices& services);

}  // namespace vesk::report
