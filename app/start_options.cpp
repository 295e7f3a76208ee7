/*
 * Turns the argument list into StartOptions without printing or exiting, so that the caller
 * decides how to show the outcome. The checks run in order and return early: a parse error, then a
 * request for help, then an unknown language. The folders are filled in only when all three are
 * passed.
 */
#include "start_options.h"

#include <QCommandLineParser>

namespace vesk::ui {

StartOptions ParseStartOptions(const QStringList& arguments) {
  // The command line is for whoever starts the viewer from a terminal or a shortcut, before any
  // language is chosen: its help and errors are in English, like vesklog's.
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Shows the log files of a calculator board's dump."));
  const QCommandLineOption helpOption = parser.addHelpOption();
  const QCommandLineOption langOption(QStringLiteral("lang"),
                                      QStringLiteral("The language of the texts: en or zh (default: the system's)."),
                                      QStringLiteral("language"));
  parser.addOption(langOption);
  parser.addPositionalArgument(QStringLiteral("folder"),
                               QStringLiteral("The folder of the log files, or a file in it (default: the working directory when it "
                                              "holds log files, else the last folder opened, else the working directory)."),
                               QStringLiteral("[FOLDER]"));

  StartOptions options;
  // parse() only reports a failure, where process() would print it and end the program itself.
  if (!parser.parse(arguments)) {
    options.error = parser.errorText();
    return options;
  }
  // addHelpOption() also accepts --help-all, which is separate from the option it returns and so
  // is asked for by name.
  if (parser.isSet(helpOption) || parser.isSet(QStringLiteral("help-all"))) {
    options.help = true;
    options.helpText = parser.helpText();
    return options;
  }
  if (parser.isSet(langOption)) {
    const QString name = parser.value(langOption);
    options.language = ParseUiLanguage(name);
    // Names match exactly: "--lang EN" ends here too.
    if (!options.language) {
      options.error = QStringLiteral("Unknown language '%1' for --lang: use en or zh.").arg(name);
      return options;
    }
  }
  options.folders = parser.positionalArguments();
  return options;
}

}  // namespace vesk::ui
