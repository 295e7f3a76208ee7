// POSIX conversion through iconv.
#include <cerrno>
#include <iconv.h>

#include "codepage.h"
#include "utf8.h"

namespace vesk {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8
const auto kNoConverter = reinterpret_cast<iconv_t>(-1);

bool IsAscii(std::string_view raw) {
  for (const char c : raw) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Runs cd over in. Where the converter refuses the input, `replacement` is written and `skip`
// says how many input bytes it stands for.
using SkipFn = std::size_t (*)(std::string_view rest);

void Convert(iconv_t cd, std::string_view in, std::string_view replacement, SkipFn skip,
             std::string& out) {
  if (cd == kNoConverter) {
    // No converter on this system: keep ASCII, mark the rest so nothing passes unconverted.
    for (const char c : in) {
      if (static_cast<unsigned char>(c) < 0x80) out.push_back(c); else out.append(replacement);
    }
    return;
  }
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();
  char buffer[512];
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  while (srcLeft > 0) {
    char* dst = buffer;
    std::size_t dstLeft = sizeof buffer;
    const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    if (rc != static_cast<std::size_t>(-1)) continue;
    if (errno == E2BIG) continue;  // buffer full: flush and go on
    // EILSEQ (invalid or unmappable sequence) or EINVAL (sequence cut off by the end).
    out.append(replacement);
    const std::size_t n = skip(std::string_view(src, srcLeft));
    src += n;
    srcLeft -= n;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
}

}  // namespace

struct Cp936Decoder::Impl {
  iconv_t cd = iconv_open("UTF-8", "CP936");
  ~Impl() {
    if (cd != kNoConverter) iconv_close(cd);
  }
};

Cp936Decoder::Cp936Decoder() : impl_(std::make_unique<Impl>()) {}
Cp936Decoder::~Cp936Decoder() = default;

void Cp936Decoder::AppendUtf8(std::string& out, std::string_view raw) {
  if (IsAscii(raw)) {
    out.append(raw);
    return;
  }
  Convert(impl_->cd, raw, kReplacement, [](std::string_view) -> std::size_t { return 1; }, out);
}

std::string Utf8ToCp936(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  std::string out;
  iconv_t cd = iconv_open("CP936", "UTF-8");
  Convert(cd, utf8, "?", Utf8SequenceLength, out);
  if (cd != kNoConverter) iconv_close(cd);
  return out;
}

}  // namespace vesk
