#pragma once
// The board writes its texts in code page 936 (GBK). The decode layer keeps the raw bytes and turns
// them into UTF-8 only for display, with the platform's own converter: iconv on POSIX, the
// code-page API on Windows. A byte that cannot be decoded becomes U+FFFD and decoding resumes at
// the next byte, so one bad byte never swallows the text after it. Both converters give the same
// text for the same bytes: pairs in the code page's user-defined areas, which Windows would map to
// private-use characters, count as undecodable everywhere.
#include <memory>
#include <string>
#include <string_view>

namespace vesk {

class Cp936Decoder {
 public:
  Cp936Decoder();
  ~Cp936Decoder();
  Cp936Decoder(const Cp936Decoder&) = delete;
  Cp936Decoder& operator=(const Cp936Decoder&) = delete;

  // Appends the UTF-8 form of raw code page 936 bytes to out.
  void AppendUtf8(std::string& out, std::string_view raw);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// One-off conversions; the decode loops keep one Cp936Decoder for a whole file instead.
std::string Cp936ToUtf8(std::string_view raw);

// UTF-8 to code page 936 for users whose spreadsheets expect GBK. Each character GBK cannot hold
// (U+FFFD among them) becomes one '?', never a look-alike; malformed UTF-8 becomes one '?' per
// sequence its lead byte announces, cut at the first byte that does not continue it.
std::string Utf8ToCp936(std::string_view utf8);

}  // namespace vesk
