#pragma once
// Making a report file, the one way both the viewer's "报告…" and vesklog-report make it: the
// content read from the folders, laid out as a PDF and saved whole (FILE.partial, renamed once
// complete), so that a failure never leaves a half-written report under the chosen name.
#include <filesystem>
#include <string>

#include "report_options.h"

namespace vesk::report {

// The program's name and version, as the report's evidence and the PDF's creator give them.
std::string ProgramText();

// Writes the report; returns why it could not be written, or an empty text. Needs a
// QGuiApplication; runs on any thread. The log texts are translated by the application's
// translators as installed (the report's language should be the one installed).
std::string WriteReport(const ReportOptions& options, const std::filesystem::path& output);

}  // namespace vesk::report
