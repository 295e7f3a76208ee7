#pragma once
// Byte strings beside each layout, with the texts its rows must show. One table-driven test
// (layout_samples_test.cpp) decodes every sample through the views' own decode path and compares.
//
// Offsets and expected texts in the samples are written out by hand from the board's record
// descriptions, never taken from the layout tables, so a wrong offset, length or encoding in a
// table shows as a wrong text.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "view_kinds.h"

namespace vesk::testing_samples {

// Decodes bytes as a whole file of the kind, through the views' own decode path.
inline DecodeResult DecodeBytes(ViewKind kind, const std::vector<std::uint8_t>& bytes,
                                const DateFilter* filter = nullptr) {
  return DecodeView(Describe(kind), ByteSpan(bytes), filter);
}

// Builds a byte string: a size and a fill, then bytes put at offsets.
class Bytes {
 public:
  explicit Bytes(std::size_t size, std::uint8_t fill = 0) : bytes_(size, fill) {}

  // Byte i holds i + 1 (0x01, 0x02, ...): every field of a layout then has a value of its own, so
  // a field read at the wrong offset, or with the wrong length or encoding, shows.
  static Bytes Counting(std::size_t size) {
    Bytes b(size);
    for (std::size_t i = 0; i < size; ++i) b.bytes_[i] = static_cast<std::uint8_t>(i + 1);
    return b;
  }

  Bytes& At(std::size_t offset, std::initializer_list<std::uint8_t> values) {
    for (const auto v : values) bytes_.at(offset++) = v;
    return *this;
  }
  // The bytes of an ASCII or already code-page-936 text, no terminating zero added.
  Bytes& Text(std::size_t offset, std::string_view raw) {
    for (const char c : raw) bytes_.at(offset++) = static_cast<std::uint8_t>(c);
    return *this;
  }
  // Appends another byte string: the next record of a history file.
  Bytes& Then(const Bytes& next) {
    bytes_.insert(bytes_.end(), next.bytes_.begin(), next.bytes_.end());
    return *this;
  }

  operator std::vector<std::uint8_t>() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

struct ExpectedCell {
  std::size_t row;
  std::string_view column;  // column title as the view shows it
  std::string text;         // UTF-8
};

struct LayoutSample {
  std::string name;  // names the test case: letters, digits and underscores
  ViewKind view;
  std::vector<std::uint8_t> bytes;
  // When not empty: every cell of every row the view must show, nothing more.
  std::vector<std::vector<std::string>> rows;
  // Single cells to check.
  std::vector<ExpectedCell> cells;
};

// Test output names a failing sample rather than dumping its bytes.
inline void PrintTo(const LayoutSample& sample, std::ostream* out) { *out << sample.name; }

std::vector<LayoutSample> ConfigLayoutSamples();
std::vector<LayoutSample> TotalizerLayoutSamples();
std::vector<LayoutSample> CalculatorInfoLayoutSamples();
std::vector<LayoutSample> TransactionLayoutSamples();
std::vector<LayoutSample> FaultLayoutSamples();
std::vector<LayoutSample> DebugLayoutSamples();

}  // namespace vesk::testing_samples
