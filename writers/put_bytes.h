#pragma once
// Writing a line into room claimed for it in advance: the CSV and JSON writers build each line in
// place instead of appending to a string piece by piece.
#include <cstring>
#include <string_view>

namespace vesk {

// Copies bytes to p, which has room for them, and returns the end of what was written.
inline char* PutBytes(char* p, std::string_view bytes) {
  // An empty view's data() may be null, which memcpy may not be given even for no bytes.
  if (bytes.empty()) return p;
  std::memcpy(p, bytes.data(), bytes.size());
  return p + bytes.size();
}

}  // namespace vesk
