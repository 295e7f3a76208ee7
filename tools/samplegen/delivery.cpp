/*
 * Draws one pump delivery at random and turns it into a transaction record. DrawDelivery settles
 * the nozzle and price first, then the preset, which decides whether volume or amount is the given
 * figure and which is derived; a fault may cut both down before the duration is computed from the
 * volume. WriteDelivery takes the finished Delivery and the side's running total, fills the record
 * field by field, and computes the checksum over the result. Nothing is kept between calls: the
 * only state that moves on is the caller's generator, so adding, removing or reordering a draw
 * changes everything generated after it.
 */
#include "delivery.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "calendar.h"
#include "field_writer.h"
#include "transaction_layout.h"

namespace vesk::samplegen {
namespace {

// A 24-bit sum over the record's fields (its first 110 bytes), the checksum's own bytes left out.
std::uint32_t SecurityChecksum(Record record, const FieldDef& skip) {
  // The non-zero start makes leading zero bytes count too: from zero they would leave the sum at
  // zero. The record must hold at least 110 bytes, since the loop indexes it without a check.
  std::uint32_t sum = 0x5A5A5A;
  for (std::size_t i = 0; i < 110; ++i) {
    // The range is half-open: an offset of 40 and a length of 3 would leave out bytes 40, 41 and
    // 42.
    if (i >= skip.offset && i < std::size_t{skip.offset} + skip.length) continue;
    // Multiplying by 31 makes the order of bytes matter, not just their values. Masking at each
    // step keeps the next product well within 32 bits.
    sum = (sum * 31 + record[i]) & 0xFFFFFF;
  }
  return sum;
}

// The field definitions WriteDelivery needs, resolved once as compile-time constants so that
// writing a record does no lookup by name.
struct TransactionFields {
  static constexpr auto kHistoric = FieldNamed(kTransactionFields, "CFG_NB_HISTORIC_TRANSACTIONS");
  static constexpr auto kMaxZero = FieldNamed(kTransactionFields, "CFG_MAX_NB_ZERO_TRANSACTION");
  static constexpr auto kGenSeq = FieldNamed(kTransactionFields, "TR_GEN_SEQUENCE_NUMBER");
  static constexpr auto kFipSeq = FieldNamed(kTransactionFields, "TR_FIP_SEQUENCE_NUMBER");
  static constexpr auto kFip = FieldNamed(kTransactionFields, "TR_FIP_NUMBER");
  static constexpr auto kMode = FieldNamed(kTransactionFields, "TR_FUELLING_MODE");
  static constexpr auto kAmount = FieldNamed(kTransactionFields, "TR_AMOUNT");
  static constexpr auto kVolume = FieldNamed(kTransactionFields, "TR_VOLUME");
  static constexpr auto kPrice = FieldNamed(kTransactionFields, "TR_UNIT_PRICE");
  static constexpr auto kNozzle = FieldNamed(kTransactionFields, "TR_LOGICAL_NOZZLE");
  static constexpr auto kError = FieldNamed(kTransactionFields, "TR_ERROR_CODE");
  static constexpr auto kChecksum = FieldNamed(kTransactionFields, "TR_SECURITY_CHECKSUM");
  static constexpr auto kState = FieldNamed(kTransactionFields, "TR_STATE");
  static constexpr auto kMaxFlow = FieldNamed(kTransactionFields, "TR_MAX_FLOW");
  static constexpr auto kDeliveryMode = FieldNamed(kTransactionFields, "TR_DELIVERY_MODE");
  static constexpr auto kAverageFlow = FieldNamed(kTransactionFields, "TR_AVERAGE_FLOW");
  static constexpr auto kLocalPresetAmount = FieldNamed(kTransactionFields, "TR_LOCAL_PRESET_AMOUNT");
  static constexpr auto kLocalPresetVolume = FieldNamed(kTransactionFields, "TR_LOCAL_PRESET_VOLUME");
  static constexpr auto kRemotePresetAmount = FieldNamed(kTransactionFields, "TR_PRESET_REMOTE_AMOUNT");
  static constexpr auto kRemotePresetVolume = FieldNamed(kTransactionFields, "TR_PRESET_REMOTE_VOLUME");
  static constexpr auto kFinalPresetVolume = FieldNamed(kTransactionFields, "FINAL_PRESET_VOLUME");
  static constexpr auto kFinalPresetAmount = FieldNamed(kTransactionFields, "FINAL_PRESET_AMOUNT");
  static constexpr auto kOvershoot = FieldNamed(kTransactionFields, "PRESET_OVERSHOOT_VOLUME");
  static constexpr auto kStart = FieldNamed(kTransactionFields, "START_DATETIME");
  static constexpr auto kEnd = FieldNamed(kTransactionFields, "END_DATETIME");
  static constexpr auto kProduct = FieldNamed(kTransactionFields, "TR_PRODUCT_ID");
  static constexpr auto kLeak = FieldNamed(kTransactionFields, "TR_LEAK_VOLUME");
  static constexpr auto kIdle = FieldNamed(kTransactionFields, "TR_IDLE_VOLUME");
  static constexpr auto kPresetOrigin = FieldNamed(kTransactionFields, "TR_PRESET_ORIGIN");
  static constexpr auto kTotalVolume = FieldNamed(kTransactionFields, "TOT_VOLUME");
  static constexpr auto kTotalAmount = FieldNamed(kTransactionFields, "TOT_AMOUNT");
};

// Rounds a / b to the nearest integer, halves up.
std::uint64_t RoundedDivide(std::uint64_t a, std::uint64_t b) { return (a + b / 2) / b; }

}  // namespace

Delivery DrawDelivery(Prng& rng, bool offline, std::int64_t start, const Prices& prices) {
  // Zeroing everything matters: presetValue, overshoot, leak, idle and errorCode are set only in
  // some branches below, yet WriteDelivery reads them all.
  Delivery d{};
  d.offline = offline;
  d.start = start;
  d.nozzle = rng.Percent(62) ? 1 : 2;
  // Nozzles count from 1 and the price array from 0, so nozzle 2 takes fen[1].
  d.price = prices.fen[static_cast<std::size_t>(d.nozzle - 1)];
  // One draw is compared with rising limits. A 90 gives RemoteAmount online but LocalAmount
  // offline; offline, everything from 85 up becomes a local amount preset.
  const int choice = rng.Between(0, 99);
  // Offline, the console cannot send presets, so only the local keypad sets them.
  if (choice < 45) d.preset = PresetKind::None;
  else if (choice < 75) d.preset = PresetKind::LocalAmount;
  else if (choice < 85) d.preset = PresetKind::LocalVolume;
  else d.preset = offline ? PresetKind::LocalAmount : (choice < 95 ? PresetKind::RemoteAmount : PresetKind::RemoteVolume);

  static constexpr std::array<std::uint64_t, 6> kAmountPresets{5000, 10000, 15000, 20000, 30000, 50000};
  static constexpr std::array<std::uint64_t, 5> kVolumePresets{1000, 2000, 3000, 4000, 5000};
  switch (d.preset) {
    case PresetKind::None:
      d.volume = rng.Between(std::uint64_t{300}, std::uint64_t{6500});
      // Centilitres times fen per litre is a hundred times too large, hence the division: 2500 cl
      // at 750 fen is 1875000 / 100 = 18750 fen.
      d.amount = RoundedDivide(d.volume * d.price, 100);
      d.deliveryMode = 'F';
      break;
    case PresetKind::LocalAmount:
    case PresetKind::RemoteAmount:
      d.presetValue = kAmountPresets[rng.Next() % kAmountPresets.size()];
      d.amount = d.presetValue;
      // The price must not be zero here. 10000 fen at 750 fen per litre gives 1000000 / 750,
      // rounded to 1333 cl; multiplying back would give 9998 fen, so the amount stays the preset
      // itself.
      d.volume = RoundedDivide(d.amount * 100, d.price);
      d.deliveryMode = 'A';
      break;
    case PresetKind::LocalVolume:
    case PresetKind::RemoteVolume:
      d.presetValue = kVolumePresets[rng.Next() % kVolumePresets.size()];
      d.volume = d.presetValue;
      d.amount = RoundedDivide(d.volume * d.price, 100);
      d.deliveryMode = 'V';
      break;
  }
  // Drawn only for presets, so a delivery without one uses one draw fewer. The overshoot is
  // recorded on its own and is not added to the volume.
  if (d.preset != PresetKind::None) d.overshoot = rng.Between(std::uint64_t{0}, std::uint64_t{3});
  // Now and then a delivery is cut short by a fault: less volume, an error code.
  if (rng.Percent(2)) {
    d.errorCode = rng.Percent(50) ? 0x21 : 0x35;
    // The amount is worked out again from the reduced volume, even for an amount preset, while
    // presetValue keeps what was asked for. The 1333 cl of a 10000 fen preset at 750 become 444 cl
    // and 3330 fen.
    d.volume = std::max<std::uint64_t>(d.volume / 3, 1);
    d.amount = RoundedDivide(d.volume * d.price, 100);
  }
  if (rng.Percent(1)) d.leak = rng.Between(std::uint64_t{1}, std::uint64_t{5});
  if (rng.Percent(3)) d.idle = rng.Between(std::uint64_t{1}, std::uint64_t{4});
  d.maxFlow = rng.Between(std::uint64_t{3500}, std::uint64_t{4500});
  // The largest reduction is far below the smallest maximum flow, so the unsigned subtraction
  // cannot wrap and the division below never meets a zero.
  d.averageFlow = d.maxFlow - rng.Between(std::uint64_t{200}, std::uint64_t{800});
  // Flow is per minute, so the factor 60 gives seconds: 3500 cl at 3500 cl per minute take 60,
  // plus some time with the nozzle lifted but nothing flowing.
  d.seconds = static_cast<std::int64_t>(d.volume * 60 / d.averageFlow) + rng.Between(12, 40);
  return d;
}

// PutNumber throws when a value does not fit its field, which leaves the record partly filled. The
// caller adds the delivery to its totals before this call, so runningTotal already includes it.
void WriteDelivery(Record r, const Delivery& d, int fip, std::uint64_t genSeq, std::uint64_t fipSeq,
                   const Totals& runningTotal) {
  using F = TransactionFields;
  PutNumber(r, F::kHistoric, 200);
  PutNumber(r, F::kMaxZero, 3);
  PutNumber(r, F::kGenSeq, genSeq);
  PutNumber(r, F::kFipSeq, fipSeq);
  PutNumber(r, F::kFip, static_cast<std::uint64_t>(fip));
  PutNumber(r, F::kMode, d.offline ? 2 : 1);
  PutNumber(r, F::kAmount, d.amount);
  PutNumber(r, F::kVolume, d.volume);
  PutNumber(r, F::kPrice, d.price);
  PutNumber(r, F::kNozzle, static_cast<std::uint64_t>(d.nozzle));
  PutNumber(r, F::kError, static_cast<std::uint64_t>(d.errorCode));
  // The state follows from the error code alone: 3 for any fault, 0 otherwise.
  PutNumber(r, F::kState, d.errorCode != 0 ? 3 : 0);
  PutNumber(r, F::kMaxFlow, d.maxFlow);
  // The view covers exactly one character, as deliveryMode is a lone char with no terminating
  // zero.
  PutText(r, F::kDeliveryMode, std::string_view(&d.deliveryMode, 1));
  PutNumber(r, F::kAverageFlow, d.averageFlow);
  // At most one of these four fields gets the preset value; the others are written as zero rather
  // than left out, so nothing already in the record survives.
  PutNumber(r, F::kLocalPresetAmount, d.preset == PresetKind::LocalAmount ? d.presetValue : 0);
  PutNumber(r, F::kLocalPresetVolume, d.preset == PresetKind::LocalVolume ? d.presetValue : 0);
  PutNumber(r, F::kRemotePresetAmount, d.preset == PresetKind::RemoteAmount ? d.presetValue : 0);
  PutNumber(r, F::kRemotePresetVolume, d.preset == PresetKind::RemoteVolume ? d.presetValue : 0);
  const bool volumePreset = d.preset == PresetKind::LocalVolume || d.preset == PresetKind::RemoteVolume;
  const bool amountPreset = d.preset == PresetKind::LocalAmount || d.preset == PresetKind::RemoteAmount;
  // The final preset repeats the value by its unit, volume or amount, whether it came from the
  // keypad or the console.
  PutNumber(r, F::kFinalPresetVolume, volumePreset ? d.presetValue : 0);
  PutNumber(r, F::kFinalPresetAmount, amountPreset ? d.presetValue : 0);
  PutNumber(r, F::kOvershoot, d.overshoot);
  PutDateTime(r, F::kStart, ToDateTime(d.start));
  PutDateTime(r, F::kEnd, ToDateTime(d.start + d.seconds));
  PutNumber(r, F::kProduct, static_cast<std::uint64_t>(d.nozzle));
  PutNumber(r, F::kLeak, d.leak);
  PutNumber(r, F::kIdle, d.idle);
  // Preset origin: 0 none, 1 the dispenser's keypad, 2 the console.
  const bool localPreset = d.preset == PresetKind::LocalAmount || d.preset == PresetKind::LocalVolume;
  PutNumber(r, F::kPresetOrigin, d.preset == PresetKind::None ? 0 : localPreset ? 1 : 2);
  PutNumber(r, F::kTotalVolume, runningTotal.volume);
  PutNumber(r, F::kTotalAmount, runningTotal.amount);
  // This has to stay last: the sum covers the fields already written, so a later change to any of
  // its 110 bytes would leave a checksum that no longer matches.
  PutNumber(r, F::kChecksum, SecurityChecksum(r, F::kChecksum));
}

}  // namespace vesk::samplegen
