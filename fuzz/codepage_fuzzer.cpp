// The code page 936 conversions in both directions, on any bytes:
//  - GBK to UTF-8 always gives valid UTF-8, keeps pure ASCII as it is, and one decoder used for
//    text after text gives what fresh decoders give (no state left over from a bad byte);
//  - UTF-8 to GBK and back gives every character again, or '?' where GBK has no such character;
//  - bytes that are not UTF-8 at all still convert to GBK that converts back to valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "codepage.h"
#include "fuzz_check.h"

namespace {

using namespace vesk;

bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// The characters of valid UTF-8, each as its own byte sequence.
std::vector<std::string_view> Characters(std::string_view utf8) {
  std::vector<std::string_view> characters;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    characters.push_back(utf8.substr(i, length));
    i += length;
  }
  return characters;
}

void CheckRoundTrip(std::string_view utf8) {
  const std::string gbk = Utf8ToCp936(utf8);
  const std::string back = Cp936ToUtf8(gbk);
  VESK_FUZZ_CHECK(fuzz::IsValidUtf8(back));
  const auto before = Characters(utf8);
  const auto after = Characters(back);
  VESK_FUZZ_CHECK(before.size() == after.size());
  for (std::size_t i = 0; i < before.size(); ++i) VESK_FUZZ_CHECK(after[i] == before[i] || after[i] == "?");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view raw(reinterpret_cast<const char*>(data), size);

  const std::string utf8 = Cp936ToUtf8(raw);
  VESK_FUZZ_CHECK(fuzz::IsValidUtf8(utf8));
  if (IsAscii(raw)) VESK_FUZZ_CHECK(utf8 == raw);

  Cp936Decoder decoder;
  std::string twice;
  decoder.AppendUtf8(twice, raw);
  decoder.AppendUtf8(twice, raw);
  VESK_FUZZ_CHECK(twice == utf8 + utf8);

  CheckRoundTrip(utf8);
  if (fuzz::IsValidUtf8(raw)) {
    CheckRoundTrip(raw);
  } else {
    VESK_FUZZ_CHECK(fuzz::IsValidUtf8(Cp936ToUtf8(Utf8ToCp936(raw))));
  }
  return 0;
}
