// The range coder's arithmetic, the carry-propagating form with a cached top byte.
#include "resources/range_coder.h"

namespace {

constexpr int kModelBits = 11;
constexpr int kMoveBits = 5;
constexpr uint32_t kTop = 1u << 24;

}  // namespace

void RangeEncoder::ShiftLow() {
  if (static_cast<uint32_t>(low) < 0xFF000000u || (low >> 32) != 0) {
    const uint8_t carry = static_cast<uint8_t>(low >> 32);
    uint8_t pending = cache;
    do {
      out.push_back(static_cast<uint8_t>(pending + carry));
      pending = 0xFF;
    } while (--cacheSize != 0);
    cache = static_cast<uint8_t>(low >> 24);
  }
  ++cacheSize;
  low = (low & 0x00FFFFFFu) << 8;
}

void RangeEncoder::Bit(BitModel& model, int bit) {
  const uint32_t bound = (range >> kModelBits) * model.zeroChance;
  if (bit == 0) {
    range = bound;
    model.zeroChance = static_cast<uint16_t>(model.zeroChance + (((1u << kModelBits) - model.zeroChance) >> kMoveBits));
  } else {
    low += bound;
    range -= bound;
    model.zeroChance = static_cast<uint16_t>(model.zeroChance - (model.zeroChance >> kMoveBits));
  }
  while (range < kTop) {
    range <<= 8;
    ShiftLow();
  }
}

void RangeEncoder::EvenBit(int bit) {
  range >>= 1;
  if (bit) low += range;
  while (range < kTop) {
    range <<= 8;
    ShiftLow();
  }
}

std::vector<uint8_t> RangeEncoder::Finish() {
  for (int i = 0; i < 5; ++i) ShiftLow();
  // The first byte is always 0 (the cache's start value): the decoder skips it, so it is not kept.
  std::vector<uint8_t> bytes(out.begin() + 1, out.end());
  // Trailing zeros are what the decoder reads past the end anyway; at most four go, so that it
  // never reads more than four bytes past the end of a sound code.
  for (int i = 0; i < 4 && !bytes.empty() && bytes.back() == 0; ++i) bytes.pop_back();
  return bytes;
}

RangeDecoder::RangeDecoder(const uint8_t* data, size_t size) : data(data), size(size) {
  for (int i = 0; i < 4; ++i) code = (code << 8) | NextByte();
}

void RangeDecoder::Normalize() {
  while (range < kTop) {
    range <<= 8;
    code = (code << 8) | NextByte();
  }
}

int RangeDecoder::Bit(BitModel& model) {
  const uint32_t bound = (range >> kModelBits) * model.zeroChance;
  int bit;
  if (code < bound) {
    range = bound;
    model.zeroChance = static_cast<uint16_t>(model.zeroChance + (((1u << kModelBits) - model.zeroChance) >> kMoveBits));
    bit = 0;
  } else {
    code -= bound;
    range -= bound;
    model.zeroChance = static_cast<uint16_t>(model.zeroChance - (model.zeroChance >> kMoveBits));
    bit = 1;
  }
  Normalize();
  return bit;
}

int RangeDecoder::EvenBit() {
  range >>= 1;
  int bit = 0;
  if (code >= range) {
    code -= range;
    bit = 1;
  }
  Normalize();
  return bit;
}
