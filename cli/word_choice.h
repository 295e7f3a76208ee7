#pragma once
// An option whose value is one of a few words (--format csv, --side B, --encoding gbk). CLI11's
// IsMember and CheckedTransformer also take a mapped value or an index ("--format 1") and answer a
// wrong word with their mapping; a WordChoice takes the words only and answers anything else with
// "--format must be one of: table, csv, jsonl".
#include <CLI/CLI.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "usage_error.h"

namespace vesk::cli {

template <typename T>
struct Word {
  std::string word;
  T value;
};

// The words joined for a message or the help: "table, csv, jsonl" or, with separator "|",
// "table|csv|jsonl".
template <typename T>
std::string JoinWords(const std::vector<Word<T>>& words, std::string_view separator) {
  std::string joined;
  for (const auto& entry : words) {
    if (!joined.empty()) joined.append(separator);
    joined.append(entry.word);
  }
  return joined;
}

// The one rule by which a word given on the command line names a choice, for every choice vesklog
// offers (--format, --side, --encoding, KIND, timeline's --kinds): the same letters, ASCII letters
// in either case ("CSV", "b", "GBK", "Trans"). Nothing else is loosened: no abbreviation, no
// number for a word, no letters outside ASCII folded.
bool NamesWord(std::string_view given, std::string_view word);

// A transform for option `name`: a listed word becomes what the option's own conversion reads as
// its value (the enumerator's number, or the word as listed); anything else is a UsageError.
template <typename T>
CLI::Validator WordChoice(std::string name, std::vector<Word<T>> words) {
  return CLI::Validator(
      [name = std::move(name), words = std::move(words)](std::string& value) -> std::string {
        for (const auto& entry : words) {
          if (NamesWord(value, entry.word)) {
            if constexpr (std::is_enum_v<T>) {
              value = std::to_string(static_cast<std::underlying_type_t<T>>(entry.value));
            } else {
              value = entry.value;
            }
            return {};
          }
        }
        throw UsageError(name + " must be one of: " + JoinWords(words, ", "));
      },
      std::string(), "WORD");
}

}  // namespace vesk::cli
