#pragma once
// Making a report file, the one way both the viewer's "报告…" and vesklog-report make it: the
// content read from the folders, laid out as a PDF and saved whole (FILE.partial, renamed once
// complete), so that a failure never leaves a half-written report under the chosen name.
#include <filesystem>
#include <string>

#include "report_content.h"
#include "report_options.h"

namespace vesk::report {

// The program's name and version, as the report's evidence and the PDF's creator give them.
std::string ProgramText();

// What the report says, read from the folders: no drawing and no fonts, so any thread may read it
// while the window keeps answering. The log texts are translated by the application's translators
// as installed (the report's language should be the one installed).
ReportContent ReadReport(const ReportOptions& options);

// Lays the content out and saves it; returns why it could not be written, or an empty text. It
// uses fonts, which belong to the application's own thread on every platform: call it there.
std::string SaveReport(const ReportContent& content, const std::string& program, const std::filesystem::path& output);

// Both, one after the other, for a program without a window to keep answering.
std::string WriteReport(const ReportOptions& options, const std::filesystem::path& output);

}  // namespace vesk::report
