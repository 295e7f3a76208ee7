/*
 * Turns a comma-separated list of column titles into indexes, looking up each name exactly as
 * typed, and stops at the first unknown one with an error that lists the valid titles.
 */
#include "column_selection.h"

#include <algorithm>
#include <fmt/format.h>


namespace vesk::cli {
namespace {

std::string Joined(std::span<const std::string_view> titles) {
  std::string joined;
  for (const auto title : titles) {
    if (!joined.empty()) joined.append(", ");
    joined.append(title);
  }
  return joined;
}

}  // namespace

ColumnSelection SelectColumns(std::string_view list, std::span<const std::string_view> titles) {
  ColumnSelection selection;
  std::size_t start = 0;
  while (true) {
    // The last name has no comma after it, so npos becomes the list's size. With "a," the second
    // round starts at that size and gets an empty name.
    const std::size_t comma = std::min(list.find(',', start), list.size());
    const std::string_view name = list.substr(start, comma - start);
    const auto found = std::find(titles.begin(), titles.end(), name);
    if (found == titles.end()) {
      // An error never carries a partial selection.
      selection.columns.clear();
      selection.error = name.empty() ? fmt::format("--columns has an empty name; the columns are: {}", Joined(titles))
                                     : fmt::format("--columns: no column \"{}\"; the columns are: {}", name,
                                                   Joined(titles));
      return selection;
    }
    selection.columns.push_back(static_cast<std::size_t>(found - titles.begin()));
    if (comma == list.size()) return selection;
    start = comma + 1;
  }
}

}  // namespace vesk::cli
