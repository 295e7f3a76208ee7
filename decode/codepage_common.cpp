/*
 * Converts a single text with a decoder made for that call.
 */
#include "codepage.h"

namespace vesk {

std::string Cp936ToUtf8(std::string_view raw) {
  Cp936Decoder decoder;
  std::string text;
  decoder.AppendUtf8(text, raw);
  return text;
}

}  // namespace vesk
