#pragma once
// One delivery: drawn at random within what a pump does, and written as a transaction record.
#include <cstdint>
#include <span>

#include "board.h"
#include "prng.h"

namespace vesk::samplegen {

// One record inside a file being made.
using Record = std::span<std::uint8_t>;

enum class PresetKind { None, LocalAmount, LocalVolume, RemoteAmount, RemoteVolume };

struct Totals {
  std::uint64_t volume = 0;  // centilitres
  std::uint64_t amount = 0;  // fen
};

struct Delivery {
  bool offline;
  std::int64_t start;
  int nozzle;  // 1 or 2; nozzle n dispenses product n
  PresetKind preset;
  std::uint64_t presetValue;  // fen or centilitres
  std::uint64_t volume;       // centilitres
  std::uint64_t amount;       // fen
  std::uint64_t price;        // fen per litre
  std::uint64_t maxFlow;      // centilitres per minute
  std::uint64_t averageFlow;
  std::uint64_t overshoot, leak, idle;
  int errorCode;
  char deliveryMode;
  std::int64_t seconds;  // from nozzle lift to hang-up
};

// TR_AMOUNT = TR_VOLUME × TR_UNIT_PRICE rounded to the fen, except for amount presets, where the
// amount is the preset and the volume is rounded to the centilitre.
Delivery DrawDelivery(Prng& rng, bool offline, std::int64_t start, const Prices& prices);

// Writes every field of the 130-byte record; runningTotal is the side's total after the delivery.
void WriteDelivery(Record record, const Delivery& d, int fip, std::uint64_t genSeq, std::uint64_t fipSeq,
                   const Totals& runningTotal);

}  // namespace vesk::samplegen
