#pragma once
// How rows go out: the format, the text's encoding and whether a UTF-8 byte order mark comes
// first. The one description of an output that `vesklog KIND`, `vesklog export` and the viewer's
// "导出…" all take; the sink it gives writes the encoding, so no caller converts text itself.
#include <optional>
#include <string_view>

#include "output_sink.h"
#include "row_format.h"
#include "text_encoding.h"

namespace vesk {

struct OutputForm {
  RowFormat format = RowFormat::Table;
  TextEncoding encoding = TextEncoding::Utf8;  // of a text format; a workbook holds Unicode
  bool byteOrderMark = false;                  // CSV in UTF-8 only

  // What a file of this form starts with, before its header: the byte order mark, or nothing.
  constexpr std::string_view lead() const { return byteOrderMark ? kUtf8ByteOrderMark : std::string_view(); }
  friend constexpr bool operator==(const OutputForm&, const OutputForm&) = default;
};

// Where rows of a form's encoding are written: into `file` as they are (UTF-8), or converted to
// code page 936 on their way (GBK). Finish it, not `file`.
class EncodedSink {
 public:
  EncodedSink(ByteSink& file, TextEncoding encoding) : file_(file) {
    if (encoding == TextEncoding::Gbk) gbk_.emplace(file);
  }
  ByteSink& sink() { return gbk_ ? static_cast<ByteSink&>(*gbk_) : file_; }

 private:
  ByteSink& file_;
  std::optional<Cp936Sink> gbk_;
};

}  // namespace vesk
