/*
 * Makes repeatable synthetic history files of exactly kMaxLogFileSize bytes, as input for
 * measuring the decoders. For each view with a record layout, one buffer is filled record by
 * record and field by field, then written as side A's file. One Random and one Clock run through
 * the whole buffer, so each value depends on the draws before it, and changing one draw changes
 * what follows.
 */
#include "max_size_logs.h"

#include <array>
#include <fstream>
#include <string_view>

#include "load_log_file.h"

namespace vesk::bench {
namespace {

// A small deterministic generator; the benchmarks need variety, not statistical quality.
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
  std::uint32_t Next(std::uint32_t bound) {
    state_ = state_ * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after few steps, so they are shifted out. The result
    // stays below 2^24 whatever the bound, which must not be 0.
    return (state_ >> 8) % bound;
  }

 private:
  std::uint32_t state_;
};

std::uint8_t Bcd(unsigned twoDigits) { return static_cast<std::uint8_t>(((twoDigits / 10) << 4) | (twoDigits % 10)); }

// BCD digits of value, right-aligned in length bytes.
void PutBcd(std::uint8_t* at, std::size_t length, std::uint64_t value) {
  // Fills from the last byte backwards, two digits each: 12345 in 3 bytes gives 01 23 45. Digits
  // that don't fit are dropped.
  for (std::size_t i = length; i-- > 0;) {
    at[i] = Bcd(static_cast<unsigned>(value % 100));
    value /= 100;
  }
}

// A clock that moves forward by whole minutes and seconds, with real month lengths.
struct Clock {
  unsigned year = 2016, month = 1, day = 1, hour = 6, minute = 0, second = 0;

  void Advance(unsigned seconds) {
    second += seconds;
    minute += second / 60, second %= 60;
    hour += minute / 60, minute %= 60;
    day += hour / 24, hour %= 24;
    // Takes off one month's days per turn: day 32 of January becomes 1 February.
    for (;;) {
      const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
      static constexpr std::array<unsigned, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
      const unsigned days = month == 2 && leap ? 29 : kDays[month - 1];
      if (day <= days) break;
      day -= days;
      if (++month > 12) month = 1, ++year;
    }
  }
  void Put(std::uint8_t* at) const {
    at[0] = Bcd(year / 100);
    at[1] = Bcd(year % 100);
    at[2] = Bcd(month);
    at[3] = Bcd(day);
    at[4] = Bcd(hour);
    at[5] = Bcd(minute);
    at[6] = Bcd(second);
  }
};

// Texts as the board writes them: ASCII file names and messages, some in GBK.
constexpr std::array<std::string_view, 6> kTexts{
    "pump_ctrl.c", "nozzle lifted", "\xBC\xD3\xD3\xCD\xCD\xEA\xB3\xC9",  // 加油完成
    "V",           "pulser timeout on meter 2", "\xD6\xD0\xCE\xC4 CAN ok",  // 中文
};

void FillField(std::uint8_t* at, const FieldSpec& field, Random& random, const Clock& clock) {
  switch (field.encoding) {
    case CellEncoding::LittleEndian:
      // The upper bytes stay below 4 to keep numbers small: two bytes give at most 199 + 3 * 256 =
      // 967.
      for (std::size_t i = 0; i < field.length; ++i) at[i] = static_cast<std::uint8_t>(random.Next(i == 0 ? 200 : 4));
      return;
    case CellEncoding::PackedBcd: {
      std::uint64_t limit = 1;
      for (std::size_t i = 0; i < field.length; ++i) limit *= 100;
      // The cap keeps the bound within 32 bits, since 100^5 would already overflow them.
      PutBcd(at, field.length, random.Next(static_cast<std::uint32_t>(std::min<std::uint64_t>(limit, 100000000))));
      return;
    }
    case CellEncoding::ScaledBcd:
      at[0] = 0;
      PutBcd(at + 1, field.length - 1u, random.Next(2000000));
      return;
    case CellEncoding::Text: {
      const std::string_view text = field.length == 1 ? kTexts[3] : kTexts[random.Next(kTexts.size())];
      // A shorter text leaves the rest of the field at the buffer's zeros.
      for (std::size_t i = 0; i < field.length && i < text.size(); ++i) at[i] = static_cast<std::uint8_t>(text[i]);
      return;
    }
    case CellEncoding::Checksum24:
      for (std::size_t i = 0; i < field.length; ++i) at[i] = static_cast<std::uint8_t>(random.Next(256));
      return;
    case CellEncoding::DateTime:
      clock.Put(at);
      return;
  }
}

}  // namespace

std::vector<std::uint8_t> MaxSizeHistory(const RecordLayout& layout, std::uint32_t seed) {
  // One spare record lets the last one be written whole before the resize cuts it off at the
  // limit.
  std::vector<std::uint8_t> bytes(kMaxLogFileSize + layout.recordSize, 0);
  Random random(seed);
  Clock clock;
  for (std::size_t at = 0; at < kMaxLogFileSize; at += layout.recordSize) {
    clock.Advance(60 + random.Next(1800));
    for (const auto& field : layout.fields) FillField(bytes.data() + at + field.offset, field, random, clock);
  }
  bytes.resize(kMaxLogFileSize);
  return bytes;
}

void WriteMaxSizeHistories(const std::filesystem::path& dir) {
  for (const auto& view : AllViews()) {
    if (view.records == nullptr) continue;
    // Seeding by kind gives each file its own data, the same on every run.
    const auto bytes = MaxSizeHistory(*view.records, static_cast<std::uint32_t>(view.kind) + 1);
    std::ofstream out(LogFilePath(dir, view.prefix, "A"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
}

}  // namespace vesk::bench
