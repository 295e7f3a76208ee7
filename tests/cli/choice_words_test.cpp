// Every choice vesklog offers is made by one rule: a word in either case. The choices are read from
// each command's own help (an option shown as `--format table|csv|...`), KIND's from the views and
// --kinds' from the timeline's kinds, so a choice added later is held to the rule too. And
// vesklog --version says the project's version as GNU tools do.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "run_vesklog.h"
#include "event_kinds.h"
#include "view_kinds.h"

namespace vesk::cli {
namespace {

namespace fs = std::filesystem;
using testing::Quoted;
using testing::ReadWhole;
using testing::RunResult;
using testing::RunVesklog;

// The samples' folder as an argument. Under Wine a path from / would read as a Windows-style
// option ("/work"), which is how vesklog.exe takes options there; with its drive it is a path.
std::string SamplesArgument() {
#ifdef _WIN32
  return Quoted("Z:" + (fs::path(VESK_SOURCE_DIR) / "samples").string());
#else
  return Quoted(fs::path(VESK_SOURCE_DIR) / "samples");
#endif
}

// "csv" -> "CSV", "A" -> "a", "utf-8" -> "UTF-8": every ASCII letter in the other case.
std::string SwapCase(std::string word) {
  for (char& c : word) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    } else if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return word;
}

struct Choice {
  std::string option;              // "--format"
  std::vector<std::string> words;  // "table", "csv", ...
};

// The options a command's help shows with their words: "  --side A|B   ...".
std::vector<Choice> ChoicesInHelp(const std::string& help) {
  static const std::regex line(R"(^  (--[a-z-]+) ([A-Za-z0-9-]+(\|[A-Za-z0-9-]+)+)(\s|$))");
  std::vector<Choice> choices;
  std::istringstream lines(help);
  for (std::string text; std::getline(lines, text);) {
    std::smatch match;
    if (!std::regex_search(text, match, line)) continue;
    Choice choice{match[1], {}};
    std::istringstream words(match[2].str());
    for (std::string word; std::getline(words, word, '|');) choice.words.push_back(word);
    choices.push_back(std::move(choice));
  }
  return choices;
}

class ChoiceWords : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = testing::FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { fs::remove_all(scratch_); }

  // What a run gave: its exit status, its standard output, and every file it wrote into `out`.
  std::string Outcome(const std::string& args, const fs::path& out) {
    fs::remove_all(out);
    fs::create_directories(out);
    const RunResult result = RunVesklog(args, scratch_);
    std::string outcome = "exit " + std::to_string(result.exitCode) + "\n" + result.out;
    for (const auto& file : fs::directory_iterator(out)) {
      outcome += "\n" + file.path().filename().string() + ":\n";
      if (!file.is_directory()) outcome += ReadWhole(file.path());  // the export's parquet/ is empty
    }
    if (result.exitCode != 0) outcome += "\nstderr: " + result.err;
    return outcome;
  }

  // `base WORD` and `base wORD` do the same, and succeed.
  void ExpectEitherCase(const std::string& base, const std::string& word, const std::string& rest) {
    const fs::path out = scratch_ / "out";
    const std::string expected = Outcome(base + " " + word + rest, out);
    EXPECT_TRUE(expected.starts_with("exit 0\n")) << base << " " << word << rest << "\n" << expected;
    EXPECT_EQ(Outcome(base + " " + SwapCase(word) + rest, out), expected) << base << " " << SwapCase(word) << rest;
  }

  fs::path scratch_;
};

TEST_F(ChoiceWords, EveryOptionsWordsAreTakenInEitherCaseAndNothingElse) {
  const std::string samples = SamplesArgument();
  const std::string out = Quoted(scratch_ / "out");
  // Each command with arguments under which every word of its choices succeeds (a workbook needs
  // --output).
  const struct {
    std::string command;  // "" for vesklog KIND
    std::string args;
  } commands[] = {
      {"", "trans --dir " + samples + " --output " + Quoted(scratch_ / "out" / "rows")},
      {"export", "export " + samples + " --out " + out},
      {"check", "check --dir " + samples},
      {"timeline", "timeline --dir " + samples + " --output " + Quoted(scratch_ / "out" / "rows")},
  };
  std::size_t optionsSeen = 0;
  for (const auto& command : commands) {
    const RunResult help = RunVesklog(command.command + " --help", scratch_);
    ASSERT_EQ(help.exitCode, 0) << command.command;
    const std::vector<Choice> choices = ChoicesInHelp(help.out);
    EXPECT_FALSE(choices.empty()) << command.command << " --help:\n" << help.out;
    for (const Choice& choice : choices) {
      ++optionsSeen;
      for (const std::string& word : choice.words) {
        ExpectEitherCase(command.args + " " + choice.option, word, "");
      }
      // A word that is none of them is refused, in any case.
      for (const std::string& wrong : {choice.words.front() + "x", SwapCase(choice.words.front()) + "X"}) {
        const RunResult refused = RunVesklog(command.args + " " + choice.option + " " + wrong, scratch_);
        EXPECT_EQ(refused.exitCode, 2) << command.command << " " << choice.option << " " << wrong;
        EXPECT_THAT(refused.err, ::testing::HasSubstr(choice.option + " must be one of: ")) << refused.err;
      }
    }
  }
  // vesklog KIND: --side, --format, --encoding; export: --format, --encoding; check: --side,
  // --format; timeline: --side, --format, --encoding.
  EXPECT_EQ(optionsSeen, 10u);
}

TEST_F(ChoiceWords, KindsAreTakenInEitherCase) {
  const std::string samples = SamplesArgument();
  const std::string rows = " --format csv --output " + Quoted(scratch_ / "out" / "rows");
  for (const ViewDescriptor& view : AllViews()) {
    ExpectEitherCase("--dir " + samples, std::string(view.cliName), rows);
  }
  for (const timeline::EventKind kind : timeline::kEventKinds) {
    ExpectEitherCase("timeline --dir " + samples + " --kinds", std::string(timeline::CliName(kind)), rows);
  }
  const RunResult unknown = RunVesklog("transx --dir " + samples, scratch_);
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_THAT(unknown.err, ::testing::HasSubstr("unknown kind \"transx\""));
}

TEST_F(ChoiceWords, VersionIsTheProjectsOnOneLineAsGnuToolsSayIt) {
  const RunResult version = RunVesklog("--version", scratch_);
  EXPECT_EQ(version.exitCode, 0) << version.err;
  EXPECT_EQ(version.out, "vesklog (" VESK_PACKAGE ") " VESK_VERSION "\n");
  EXPECT_EQ(version.err, "");
}

}  // namespace
}  // namespace vesk::cli
