// An adaptive binary range coder: bits coded with probabilities that learn as they go, for compact codes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The probability that the next bit is 0, in 1/2048ths; it moves a 32nd of the way towards each
// bit coded with it. Encoder and decoder start from the same values and move them alike.
struct BitModel {
  uint16_t zeroChance = 1024;
};

class RangeEncoder {
 public:
  void Bit(BitModel& model, int bit);
  // A bit that is as likely 0 as 1 (no model).
  void EvenBit(int bit);
  // Flushes the coder and returns its bytes.
  std::vector<uint8_t> Finish();

 private:
  void ShiftLow();
  uint64_t low = 0;
  uint32_t range = 0xFFFFFFFFu;
  uint8_t cache = 0;
  uint64_t cacheSize = 1;
  std::vector<uint8_t> out;
};

// Decodes what RangeEncoder wrote. Past the end of its input it reads zero bytes, so damaged
// input decodes to some bits, never to a read out of bounds; Overrun() tells whether that
// happened beyond the few bytes a flushed coder always leaves to be read.
class RangeDecoder {
 public:
  RangeDecoder(const uint8_t* data, size_t size);
  int Bit(BitModel& model);
  int EvenBit();
  bool Overrun() const { return pos > size + 4; }

 private:
  uint8_t NextByte() { return pos < size ? data[pos++] : (++pos, 0); }
  void Normalize();
  const uint8_t* data;
  size_t size;
  size_t pos = 0;
  uint32_t range = 0xFFFFFFFFu;
  uint32_t code = 0;
};
