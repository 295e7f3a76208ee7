// vesklog on the sample logs against the golden outputs in tests/expected (regenerated on purpose
// by tests/update_expected.sh). The cases, with their arguments, are listed in cases.txt.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "run_vesklog.h"

namespace vesk::cli {
namespace {

// Runs vesklog once for each case in cases.txt and compares its standard output with the stored
// file of that case. ReadCases() supplies the pairs of file name and arguments, and
// FirstDifference() shortens a mismatch to the line where it starts.
const std::filesystem::path kExpectedDir = std::filesystem::path(VESK_SOURCE_DIR) / "tests" / "expected";

struct GoldenCase {
  std::string output;
  std::string arguments;
};

// Carriage returns are stripped too, so a cases.txt with CRLF line ends reads the same. Blank text
// returns early, because substr would throw on npos.
std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t\r") - first + 1));
}

// Splits at the first bar, so arguments may hold more bars. A missing file gives an empty list,
// which the test's minimum count catches.
std::vector<GoldenCase> ReadCases() {
  std::ifstream in(kExpectedDir / "cases.txt");
  std::vector<GoldenCase> cases;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const auto bar = line.find('|');
    if (bar == std::string::npos) continue;
    cases.push_back({Trimmed(std::string_view(line).substr(0, bar)), Trimmed(std::string_view(line).substr(bar + 1))});
  }
  return cases;
}

// The first line where two outputs part, for a readable failure.
std::string FirstDifference(const std::string& actual, const std::string& expected) {
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  // Searching from at - 1 keeps a difference at a line's end on that line: for "ab\n" against
  // "abc\n", at is 2 and the lines shown are "ab" and "abc".
  const std::size_t lineStart = expected.rfind('\n', at == 0 ? 0 : at - 1);
  const std::size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
  return "at byte " + std::to_string(at) + "\n  expected: " + expected.substr(from, expected.find('\n', from) - from) +
         "\n  actual:   " + actual.substr(from, actual.find('\n', from) - from);
}

TEST(Golden, VesklogOnTheSamplesMatchesTheExpectedFiles) {
  const auto cases = ReadCases();
  // Every sample file in csv and jsonl, and more.
  ASSERT_GE(cases.size(), 28u) << "tests/expected/cases.txt is missing or cut short";
  const auto scratch = testing::FreshFolder("golden");
  for (const auto& golden : cases) {
    SCOPED_TRACE(golden.output + ": vesklog " + golden.arguments);
    const auto expectedPath = kExpectedDir / golden.output;
    ASSERT_TRUE(std::filesystem::exists(expectedPath)) << "run tests/update_expected.sh";
    const auto result = testing::RunVesklog(golden.arguments + " --dir " + testing::Quoted(VESK_SAMPLES_DIR), scratch);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "") << "the samples are whole files: no notice expected";
    const std::string expected = testing::ReadWhole(expectedPath);
    // EXPECT_TRUE keeps a failure to the differing line, where EXPECT_EQ would print both outputs.
    EXPECT_TRUE(result.out == expected) << FirstDifference(result.out, expected);
  }
  std::filesystem::remove_all(scratch);
}

}  // namespace
}  // namespace vesk::cli
