/*
 * Compares two words byte by byte, whatever the locale.
 */
#include "word_choice.h"

namespace vesk::cli {

bool NamesWord(std::string_view a, std::string_view b) {
  // Equal sizes keep b[i] in range below; two empty words match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace vesk::cli
