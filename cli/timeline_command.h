#pragma once
// `vesklog timeline`: a side's offline deliveries, deliveries, faults and debug records on one
// time axis (timeline/), one line per event; with --daily, one line per side and day.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "output_form.h"

namespace CLI {
class App;
}

namespace vesk::cli {

struct TimelineOptions {
  std::filesystem::path dir = ".";
  std::optional<std::string> side;  // both sides when not given
  std::optional<std::string> from;
  std::optional<std::string> to;
  std::optional<std::string> kinds;  // "offline,trans,error,debug"
  OutputForm form;
  std::optional<std::filesystem::path> output;
  bool daily = false;
};

CLI::App* AddTimelineCommand(CLI::App& app, TimelineOptions& options);
int RunTimeline(const TimelineOptions& options, std::FILE* out, std::FILE* err);

}  // namespace vesk::cli
