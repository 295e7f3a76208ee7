#pragma once
// A board's normal full history file: it dumps at most kMaxLogFileSize bytes, so a history that
// has filled its room ends in the first bytes of one more record. That cut last record is what a
// full file looks like, not damage: the export lists it as a notice, not a problem, and neither
// it nor `vesklog KIND` fails because of it.
#include <cstddef>

#include "load_log_file.h"
#include "view_kinds.h"

namespace vesk {

// A history file of the largest size a board dumps whose last record is cut by that size.
constexpr bool IsFullHistoryFile(const ViewDescriptor& view, std::size_t fileSize) {
  return view.rowPerRecord() && fileSize == kMaxLogFileSize && fileSize % view.recordSize() != 0;
}

}  // namespace vesk
