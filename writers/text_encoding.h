#pragma once
// The character encodings rows are written in. Cells are UTF-8 throughout; GBK output is converted
// at the end (Cp936Sink, Utf8ToCp936).
#include <string_view>

namespace vesk {

enum class TextEncoding { Utf8, Gbk };

// Written first into a UTF-8 CSV file on request: a spreadsheet opened by a double-click then
// reads it as UTF-8 rather than as the system's code page. GBK has no such mark.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace vesk
