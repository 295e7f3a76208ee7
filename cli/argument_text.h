#pragma once
// The text of a command-line argument as UTF-8, to compare with texts of the program's own (the
// column titles). POSIX passes the bytes typed, UTF-8 on any current system; Windows passes
// narrow arguments in the system's ANSI code page, so "数值" arrives as GBK on a Chinese system
// and is converted back here. (A character that code page cannot hold is already lost to '?'.)
#include <string>
#include <string_view>

namespace vesk::cli {

std::string ArgumentToUtf8(std::string_view argument);

}  // namespace vesk::cli
