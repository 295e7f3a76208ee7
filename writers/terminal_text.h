#pragma once
// Cell text made fit for a terminal: how many columns it takes, and a form in which no byte of a
// log can act as a terminal command.
#include <cstddef>
#include <string>
#include <string_view>

namespace vesk {

// Appends text to out with every control character replaced by a visible sign: C0 controls and
// DEL by their control pictures (ESC shows as U+241B), C1 controls and bytes that are not UTF-8 by
// U+FFFD. Returns the display width of what was appended.
std::size_t AppendTerminalSafe(std::string& out, std::string_view text);

// The display width AppendTerminalSafe would return, without writing anything.
std::size_t TerminalWidth(std::string_view text);

}  // namespace vesk
