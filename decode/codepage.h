#pragma once
// The board writes its texts in code page 936 (GBK). The decode layer keeps the raw bytes and turns
// them into UTF-8 only for display, with the platform's own converter: iconv on POSIX, the
// code-page API on Windows. A byte that cannot be decoded becomes U+FFFD and decoding resumes at
// the next byte, so one bad byte never swallows the text after it.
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

// UTF-8 to code page 936 for users whose spreadsheets expect GBK. Characters GBK cannot hold
// (U+FFFD among them) become '?'; malformed UTF-8 bytes become '?' one by one.
std::string Utf8ToCp936(std::string_view utf8);

}  // namespace vesk
