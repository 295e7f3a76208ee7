#pragma once
// What a report is made of and how: the folder, the earlier dump to compare with, the side, the
// language and the moment it is said to be made.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "report_document.h"

namespace vesk::report {

struct ReportOptions {
  std::filesystem::path folder = {};
  std::optional<std::filesystem::path> earlier = {};
  std::optional<std::string> side = {};  // "A" or "B"; both when not given
  Language language = Language::Chinese;
  // When the report was made, "YYYY-MM-DD hh:mm:ss": the --date given, else the clock's.
  std::string made = {};
  // The options as the user gave them, listed in the evidence.
  std::vector<std::string> given = {};
  // The program that made it: name and version.
  std::string program = {};
};

}  // namespace vesk::report
