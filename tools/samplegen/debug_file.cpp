/*
 * Builds a side's debug history as raw bytes: one increasing moment per record, a message chosen
 * from ten kinds, then the fields written into the record's slice of a zeroed buffer. All variety
 * comes from one generator, so the bytes depend on the order of the draws as much as on the seed;
 * adding, removing or moving a draw changes what follows it.
 */
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "calendar.h"
#include "codepage.h"
#include "debug_layout.h"
#include "decoders.h"
#include "field_writer.h"
#include "side_files.h"

namespace vesk::samplegen {
namespace {

// The literals below are UTF-8 while the records hold code page 936, so messages with Chinese text
// pass through here; the plain ASCII ones need no conversion.
std::string Gbk(std::string_view utf8) { return Utf8ToCp936(utf8); }

std::string Fixed2(std::uint64_t hundredths) { return FormatFixed2(hundredths); }

}  // namespace

// The generator is taken by value, so the draws made here do not advance the caller's.
std::vector<std::uint8_t> MakeDebug(Prng rng, const FileShape& shape) {
  static constexpr auto kSeq = FieldNamed(kDebugFields, "DEBUG_SEQ_NB");
  static constexpr auto kFile = FieldNamed(kDebugFields, "FILE_NAME");
  static constexpr auto kLine = FieldNamed(kDebugFields, "LINE_NB");
  static constexpr auto kUtn = FieldNamed(kDebugFields, "UTN");
  static constexpr auto kText = FieldNamed(kDebugFields, "TEXT");
  static constexpr auto kWhen = FieldNamed(kDebugFields, "DATE_TIME");
  // The last name fills its 40 bytes exactly, so its field has no terminating zero.
  static constexpr std::array<std::string_view, 6> kFiles{"src/pump/pump_ctrl.c", "src/comm/can_link.c",
                                                          "src/meter/pulser.c", "src/main.c", "src/comm/console_proto.c",
                                                          "src/hydraulics/valve_sequence_control2.c"};
  static_assert(kFiles.back().size() == 40);

  const std::size_t count = Records(shape);
  const auto times = Timeline(rng, count, 30);
  // Sized once and not resized in the loop, so the Record made over each slice stays valid; bytes
  // that no field writes stay zero.
  std::vector<std::uint8_t> bytes(count * kDebugRecordSize, 0);
  // A start near the top lets a long file run over the counter's end: from 9000, record 999 gets
  // 9999 and record 1000 gets 1.
  const std::uint64_t seqStart = rng.Between(std::uint64_t{1}, std::uint64_t{9000});
  for (std::size_t i = 0; i < count; ++i) {
    const Record r(bytes.data() + i * kDebugRecordSize, kDebugRecordSize);
    // Drawn for each record though only two of the messages use it. Moving it into those cases
    // would shift the later draws and change the samples.
    const auto n = std::to_string(rng.Between(1, 9));
    std::string text;
    switch (rng.Between(0, 9)) {
      case 0: {
        const int nozzle = rng.Between(1, 2);
        // Nozzles count from 1 and the codes from 0, so nozzle 1 names product 92 and nozzle 2
        // names 95.
        text = Gbk("加油开始 枪号" + std::to_string(nozzle) + " 油品" + std::to_string(kProductCodes[static_cast<std::size_t>(nozzle - 1)]));
        break;
      }
      case 1: {
        // Drawn one statement each: the operands of + are evaluated in an order each compiler
        // chooses, and the samples must come out the same from every one.
        const std::uint64_t amount = rng.Between(std::uint64_t{2000}, std::uint64_t{48000});
        const std::uint64_t volume = rng.Between(std::uint64_t{300}, std::uint64_t{6500});
        text = Gbk("加油结束 升数" + Fixed2(volume) + " 金额" + Fixed2(amount) + "元");
        break;
      }
      // Whole multiples of 5000 hundredths, so the preset amounts run from 50.00 to 300.00 in
      // steps of 50.
      case 2: text = Gbk("预置金额 " + Fixed2(rng.Between(std::uint64_t{1}, std::uint64_t{6}) * 5000) + " 元"); break;
      case 3: text = Gbk("通讯超时，重发第" + n + "次"); break;
      case 4: text = "CAN bus error count=" + std::to_string(rng.Between(1, 400)); break;
      case 5: text = "pulser A/B phase mismatch, delta " + n; break;
      case 6: text = Gbk("单价更新 " + Fixed2(rng.Between(std::uint64_t{705}, std::uint64_t{820})) + " 元/升"); break;
      case 7: text = Gbk("电源电压低 " + std::to_string(rng.Between(180, 205)) + "V"); break;
      case 8: text = Gbk("温度 " + std::to_string(rng.Between(-5, 41)) + " 度"); break;
      default: {
        // A register dump that fills the 60-byte field to its end, with no terminating zero.
        text = "REG DUMP";
        // The eight letters end at index 8, and 8 % 5 is 3, so the dump goes on with a space, then
        // four digits, a space at 13, and so on. With 60 bytes the last space is at 58 and a
        // single digit closes the text. Spaces draw nothing from the generator.
        while (text.size() < kText.length) {
          static constexpr char kHex[] = "0123456789ABCDEF";
          text.push_back(text.size() % 5 == 3 ? ' ' : kHex[rng.Next() % 16]);
        }
        break;
      }
    }
    // The remaining draws stand in separate statements, which fixes their order: file name, line,
    // then UTN.
    PutNumber(r, kSeq, Counter4(seqStart, i));
    PutText(r, kFile, kFiles[rng.Next() % kFiles.size()]);
    PutNumber(r, kLine, rng.Between(std::uint64_t{20}, std::uint64_t{2400}));
    PutNumber(r, kUtn, rng.Between(std::uint64_t{0}, std::uint64_t{3}));
    PutText(r, kText, text);
    PutDateTime(r, kWhen, ToDateTime(times[i]));
  }
  return Cut(std::move(bytes), shape, kDebugRecordSize);
}

}  // namespace vesk::samplegen
