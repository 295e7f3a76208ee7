// vesklog-report: draws the inspection report `vesklog report` asks for. It takes vesklog's own
// arguments ("report --dir DIR ..."), reads them the same way, and needs no display.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <ctime>
#include <exception>
#include <string>
#include <vector>

#include <QGuiApplication>

#include "argument_text.h"
#include "path_text.h"
#include "report_command.h"
#include "report_font.h"
#include "ui_language.h"
#include "usage_error.h"
#include "view_command.h"
#include "write_report.h"

namespace {

// The clock's local time as a date-time cell shows one.
std::string Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// Qt's own notes (no XDG_RUNTIME_DIR, say) are for developers: stderr carries only what the user
// must read, as every vesklog command's does.
void KeepQtQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    std::fprintf(stderr, "vesklog-report: %s\n", message.toLocal8Bit().constData());
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A report is drawn, never shown: no display is needed, nor looked for. The offscreen platform
  // reads fonts with FreeType on every system, so the PDF carries the same font metrics from Linux
  // and from Windows, whose own engine reports another ascent for the same font.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(KeepQtQuiet);
  QGuiApplication app(argc, argv);
  using namespace vesk;

  // The arguments are read as vesklog reads its own (this program gets vesklog's), so a path means
  // the same file to both.
  CLI::App cli("Draw the inspection report of a folder of dumps.", cli::kReportProgram);
  cli::ReportCommandOptions options;
  CLI::App* command = cli::AddReportCommand(cli, options);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return cli.exit(help);
  } catch (const CLI::ParseError& error) {
    return cli::ReportUsageError(stderr, error.what());
  }
  if (!command->parsed()) return cli::ReportUsageError(stderr, "usage: vesklog-report report --dir DIR --output FILE.pdf");

  report::ReportOptions report;
  std::string made;
  if (const std::string error = cli::CheckReportOptions(options, made); !error.empty()) {
    return cli::ReportUsageError(stderr, error);
  }
  report.folder = options.dir;
  report.made = made.empty() ? Now() : made;
  report.side = options.side;
  report.language = options.lang == "en" ? report::Language::English : report::Language::Chinese;
  report.program = report::ProgramText();
  for (int i = 1; i < argc; ++i) report.given.push_back(cli::ArgumentToUtf8(argv[i]));
  if (options.earlier) report.earlier = *options.earlier;
  ui::UseUiLanguage(app, report.language == report::Language::English ? ui::UiLanguage::English
                                                                      : ui::UiLanguage::Chinese);
  report::LoadReportFonts();
  try {
    if (const std::string failure = report::WriteReport(report, options.output); !failure.empty()) {
      std::fprintf(stderr, "vesklog: cannot write %s: %s\n", PathText(options.output).c_str(), failure.c_str());
      return cli::kExitFileError;
    }
  } catch (const std::exception& error) {
    return cli::ReportUnexpectedFailure(stderr, error.what());
  }
  return cli::kExitOk;
}
