// Share codes: the level file's fields and cells through an adaptive range coder, in base64url.
#include "puzzle/share_code.h"

#include <array>

#include "resources/byte_io.h"
#include "resources/range_coder.h"

namespace {

// The base64url alphabet: letters, digits, '-' and '_' travel in links unescaped.
const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// 2 + 4 + 4 + 4 + 8 bytes; the cells follow directly.
constexpr size_t kHeaderSize = 22;  // "4\n", par, second value, bounds, player
constexpr size_t kChecksumSize = 3;
// A level file's rectangle holds at most 256 x 256 cells; the name records after it are bounded
// the same, so a damaged code never makes the decoder build more than this.
constexpr uint32_t kMaxTrailingBytes = 65536;

// Inverse of kDigits; -1 marks a character outside the alphabet, which the decoder rejects.
int DigitValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

// The top byte is folded into the lowest before the hash is cut to 24 bits, so it still counts in
// the three bytes stored. The sum covers the level file, not the packed bytes, so it checks the
// decoded result as a whole.
uint32_t Checksum(const std::vector<uint8_t>& bytes) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (uint8_t b : bytes) h = (h ^ b) * 16777619u;
  return (h ^ (h >> 24)) & 0xFFFFFFu;
}

// Interleaves the signs so that values near zero stay small and cost few bits in Number: 0, -1, 1,
// -2 become 0, 1, 2, 3. UnZigZag reverses it: 5 gives 2 with all bits flipped, which is -3.
uint32_t ZigZag(int32_t v) { return (static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31); }
int32_t UnZigZag(uint32_t u) { return static_cast<int32_t>((u >> 1) ^ (0u - (u & 1))); }

// The models of every choice the code makes; encoder and decoder each start with fresh ones.
struct Models {
  // Both sides must use the same model for the same choice in the same order, since the models
  // adapt as bits pass; a changed context or array size changes what existing codes decode to.
  BitModel separatorIsNewline;
  // A six-bit tree uses nodes 1 to 63, so entry 0 stays unused.
  std::array<BitModel, 64> numberLength;  // bit tree over 0..32 bits
  std::array<BitModel, 8> sameAsNorth;
  std::array<BitModel, 4> sameAsNorthWest;
  std::array<BitModel, 2> sameAsSouthWest;
  std::array<std::array<BitModel, 256>, 2> cellByte;  // bit trees, by whether north is water
  std::array<BitModel, 256> trailingByte;
};

// A cell's already coded neighbours: north (x, y-1), north-west (x-1, y), south-west (x-1, y+1);
// 0 outside the rectangle, as water.
struct Neighbours {
  int n, nw, sw;
};

// Cells are stored column by column, top to bottom. The three neighbours lie in the previous
// column or just above, so the decoder has already filled them when it asks. Column col - 1 is
// complete by then, which makes row + 1 usable there.
Neighbours NeighboursOf(const std::vector<uint8_t>& cells, int col, int row, int height) {
  auto at = [&](int c, int r) -> int {
    if (c < 0 || r < 0 || r >= height) return 0;
    return cells[static_cast<size_t>(c) * height + r];
  };
  return Neighbours{at(col, row - 1), at(col - 1, row), at(col - 1, row + 1)};
}

// Each method here has a counterpart in Reader that must make the same choices with the same
// models; change them in pairs.
class Writer {
 public:
  // Sends the bit length through an adaptive tree, then the bits below the leading one, which is
  // implied. 13 is 1101 in binary: length 4, then 1, 0, 1. Zero is length 0 with no further bits.
  void Number(uint32_t v) {
    int length = 0;
    while (length < 32 && (v >> length) != 0) ++length;
    Tree(models.numberLength.data(), length, 6);
    for (int i = length - 2; i >= 0; --i) coder.EvenBit((v >> i) & 1);
  }
  // Walks from the highest bit down; node holds a leading 1 followed by the bits sent so far, so
  // each prefix has its own model. The value 5 in three bits uses nodes 1, 3 and 6.
  void Tree(BitModel* tree, int value, int bits) {
    int node = 1;
    for (int i = bits - 1; i >= 0; --i) {
      const int bit = (value >> i) & 1;
      coder.Bit(tree[node], bit);
      node = node * 2 + bit;
    }
  }
  // Tries the neighbours' values in turn and spells out the byte only when none matches.
  void Cell(int value, const Neighbours& k) {
    // The context packs three yes/no facts into 0..7. With n and nw both 0 and sw 3 it is 1 + 0 +
    // 4 = 5.
    coder.Bit(models.sameAsNorth[(k.n == k.nw) + 2 * (k.n == k.sw) + 4 * (k.n == 0)], value == k.n);
    if (value == k.n) return;
    // A neighbour equal to one already ruled out would be a wasted question, so it is skipped.
    // Reader::Cell applies the same tests to stay in step.
    if (k.nw != k.n) {
      coder.Bit(models.sameAsNorthWest[(k.nw == k.sw) + 2 * (k.nw == 0)], value == k.nw);
      if (value == k.nw) return;
    }
    if (k.sw != k.n && k.sw != k.nw) {
      coder.Bit(models.sameAsSouthWest[k.sw == 0], value == k.sw);
      if (value == k.sw) return;
    }
    Tree(models.cellByte[k.n == 0].data(), value, 8);
  }
  Models models;
  RangeEncoder coder;
};

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : coder(data, size) {}
  uint32_t Number() {
    const int length = Tree(models.numberLength.data(), 6);
    if (length == 0) return 0;
    // Six bits can express lengths up to 63, but a uint32_t has only 32 bits. The flag lets the
    // caller reject the code later while this call returns a harmless 0.
    if (length > 32) {
      bad = true;
      return 0;
    }
    uint32_t v = 1;
    // Starts from the implied leading 1 and appends the remaining bits.
    for (int i = length - 2; i >= 0; --i) v = (v << 1) | static_cast<uint32_t>(coder.EvenBit());
    return v;
  }
  int Tree(BitModel* tree, int bits) {
    int node = 1;
    for (int i = 0; i < bits; ++i) node = node * 2 + coder.Bit(tree[node]);
    // Removes the leading 1 that node started with: after three bits, node 13 becomes 5.
    return node - (1 << bits);
  }
  int Cell(const Neighbours& k) {
    if (coder.Bit(models.sameAsNorth[(k.n == k.nw) + 2 * (k.n == k.sw) + 4 * (k.n == 0)])) return k.n;
    if (k.nw != k.n && coder.Bit(models.sameAsNorthWest[(k.nw == k.sw) + 2 * (k.nw == 0)])) return k.nw;
    if (k.sw != k.n && k.sw != k.nw && coder.Bit(models.sameAsSouthWest[k.sw == 0])) return k.sw;
    return Tree(models.cellByte[k.n == 0].data(), 8);
  }
  Models models;
  RangeDecoder coder;
  bool bad = false;
};

// The rectangle's size as the reader of level files sees it: none when maxX < minX or maxY < minY.
void RectangleSize(uint8_t minX, uint8_t maxX, uint8_t minY, uint8_t maxY, int* width, int* height) {
  *width = maxX >= minX ? maxX - minX + 1 : 0;
  *height = maxY >= minY ? maxY - minY + 1 : 0;
  // If either side is empty both become 0, so the cell count is 0 and no cell bytes are expected.
  if (*width == 0 || *height == 0) *width = *height = 0;
}

}  // namespace

const char* ShareCodeMessage(ShareCodeError error) {
  switch (error) {
    case ShareCodeError::None: return "";
    case ShareCodeError::Empty: return "There is no code to read";
    case ShareCodeError::Damaged: return "This code is damaged";
    case ShareCodeError::Newer: return "This code was made by a newer version of the game";
    case ShareCodeError::NotVersion4: return "Only a complete version 4 level file has a code";
  }
  // Reached when error holds a value outside the listed ones.
  return "This code is damaged";
}

// Checks the file's shape, codes header, cells and trailing bytes in file order, appends the
// checksum and writes everything as base64url behind a version digit. A failure returns an empty
// string with error set to NotVersion4.
std::string EncodeShareCode(const std::vector<uint8_t>& file, ShareCodeError* error) {
  *error = ShareCodeError::NotVersion4;
  if (file.size() < kHeaderSize || file[0] != '4') return "";
  const uint8_t minX = file[10], maxX = file[11], minY = file[12], maxY = file[13];
  int width = 0, height = 0;
  RectangleSize(minX, maxX, minY, maxY, &width, &height);
  const size_t cellCount = static_cast<size_t>(width) * height;
  if (file.size() < kHeaderSize + cellCount) return "";
  const size_t trailing = file.size() - kHeaderSize - cellCount;
  if (trailing > kMaxTrailingBytes) return "";

  Writer w;
  // The usual newline costs one adaptive bit; another separator byte follows as eight plain bits,
  // so it survives the round trip.
  w.coder.Bit(w.models.separatorIsNewline, file[1] == '\n');
  if (file[1] != '\n') {
    for (int i = 7; i >= 0; --i) w.coder.EvenBit((file[1] >> i) & 1);
  }
  w.Number(ZigZag(static_cast<int32_t>(GetU32(&file[2]))));
  w.Number(ZigZag(static_cast<int32_t>(GetU32(&file[6]))));
  w.Number(minX);
  // The span wraps modulo 256, so inverted bounds are kept exactly: minX 10 and maxX 5 send 251,
  // and the decoder's 10 + 251 = 261 is cut back to 5.
  w.Number(static_cast<uint8_t>(maxX - minX));
  w.Number(minY);
  w.Number(static_cast<uint8_t>(maxY - minY));
  // The player is nearly always inside the rectangle: its place within it is a small number.
  w.Number(ZigZag(static_cast<int32_t>(GetU32(&file[14]) - minX)));
  // The unsigned subtraction may wrap; the decoder's matching addition undoes it, so a player
  // outside the rectangle is preserved too.
  w.Number(ZigZag(static_cast<int32_t>(GetU32(&file[18]) - minY)));
  const std::vector<uint8_t> cells(file.begin() + kHeaderSize, file.begin() + kHeaderSize + cellCount);
  for (int col = 0; col < width; ++col) {
    for (int row = 0; row < height; ++row) {
      w.Cell(cells[static_cast<size_t>(col) * height + row], NeighboursOf(cells, col, row, height));
    }
  }
  w.Number(static_cast<uint32_t>(trailing));
  for (size_t i = kHeaderSize + cellCount; i < file.size(); ++i) w.Tree(w.models.trailingByte.data(), file[i], 8);

  std::vector<uint8_t> bytes = w.coder.Finish();
  const uint32_t sum = Checksum(file);
  // Low byte first, as DecodeShareCode reassembles it.
  for (int i = 0; i < 3; ++i) bytes.push_back(static_cast<uint8_t>(sum >> (8 * i)));

  // The version digit stands apart from the base64 stream, so it can be read before anything else
  // is unpacked.
  std::string code(1, kDigits[kShareCodeVersion]);
  uint32_t buffer = 0;
  int bits = 0;
  for (uint8_t b : bytes) {
    // Older bits fall off the top of the buffer; at most 13 pending bits matter, and the mask
    // below picks just six.
    buffer = (buffer << 8) | b;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      code += kDigits[(buffer >> bits) & 63];
    }
  }
  // Pads the last group with zero bits on the right, which the decoder insists on.
  if (bits > 0) code += kDigits[(buffer << (6 - bits)) & 63];
  *error = ShareCodeError::None;
  return code;
}

// Undoes EncodeShareCode step by step. Each early return yields an empty vector, and error stays
// Damaged unless a more specific reason was set.
std::vector<uint8_t> DecodeShareCode(const std::string& text, ShareCodeError* error) {
  *error = ShareCodeError::Damaged;
  std::string code;
  // Accepts a whole link as well as a bare code: reading starts after the last "level=", or at the
  // beginning when there is none.
  const size_t link = text.rfind("level=");
  for (size_t i = link == std::string::npos ? 0 : link + 6; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    // Checked before appending, and whitespace is not counted, so a code broken over several lines
    // keeps its full allowance.
    if (code.size() >= kMaxShareCodeLength) return {};
    code += c;
  }
  if (code.empty()) {
    *error = ShareCodeError::Empty;
    return {};
  }
  const int version = DigitValue(code[0]);
  if (version < 0) return {};
  // Tested before the remaining characters, so a newer code is reported as such even if its body
  // would not parse here.
  if (version > kShareCodeVersion) {
    *error = ShareCodeError::Newer;
    return {};
  }
  if (version < 1) return {};
  // Six bits per character; a last group of one character cannot hold a byte.
  if ((code.size() - 1) % 4 == 1) return {};
  std::vector<uint8_t> bytes;
  uint32_t buffer = 0;
  int bits = 0;
  for (size_t i = 1; i < code.size(); ++i) {
    const int v = DigitValue(code[i]);
    if (v < 0) return {};
    buffer = (buffer << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<uint8_t>(buffer >> bits));
    }
  }
  // The bits left over are the padding of the last character, always zero as written.
  if ((buffer & ((1u << bits) - 1)) != 0) return {};
  if (bytes.size() < kChecksumSize) return {};
  // The last three bytes are the checksum; the range decoder is given just the bytes before them.
  const size_t dataSize = bytes.size() - kChecksumSize;
  const uint32_t sum = bytes[dataSize] | bytes[dataSize + 1] << 8 | bytes[dataSize + 2] << 16;

  Reader r(bytes.data(), dataSize);
  std::vector<uint8_t> file = {'4', '\n'};
  if (!r.coder.Bit(r.models.separatorIsNewline)) {
    int separator = 0;
    for (int i = 0; i < 8; ++i) separator = separator << 1 | r.coder.EvenBit();
    file[1] = static_cast<uint8_t>(separator);
  }
  PutU32(&file, static_cast<uint32_t>(UnZigZag(r.Number())));
  PutU32(&file, static_cast<uint32_t>(UnZigZag(r.Number())));
  const uint32_t minX = r.Number(), spanX = r.Number(), minY = r.Number(), spanY = r.Number();
  // Must precede the casts to uint8_t, which would otherwise fold an oversized number into a
  // plausible bound.
  if (minX > 255 || spanX > 255 || minY > 255 || spanY > 255 || r.bad) return {};
  const uint8_t maxX = static_cast<uint8_t>(minX + spanX), maxY = static_cast<uint8_t>(minY + spanY);
  file.insert(file.end(), {static_cast<uint8_t>(minX), maxX, static_cast<uint8_t>(minY), maxY});
  PutU32(&file, static_cast<uint32_t>(UnZigZag(r.Number())) + minX);
  PutU32(&file, static_cast<uint32_t>(UnZigZag(r.Number())) + minY);
  int width = 0, height = 0;
  RectangleSize(static_cast<uint8_t>(minX), maxX, static_cast<uint8_t>(minY), maxY, &width, &height);
  std::vector<uint8_t> cells(static_cast<size_t>(width) * height, 0);
  for (int col = 0; col < width; ++col) {
    for (int row = 0; row < height; ++row) {
      // Filling cells in place, in the encoder's order, is what gives NeighboursOf the values the
      // encoder saw.
      cells[static_cast<size_t>(col) * height + row] =
          static_cast<uint8_t>(r.Cell(NeighboursOf(cells, col, row, height)));
    }
    // A damaged code runs out of bytes long before a big rectangle is filled.
    if (r.coder.Overrun()) return {};
  }
  file.insert(file.end(), cells.begin(), cells.end());
  const uint32_t trailing = r.Number();
  // The limit is applied before the loop, so a corrupt count cannot make the file grow past it.
  if (r.bad || trailing > kMaxTrailingBytes || r.coder.Overrun()) return {};
  for (uint32_t i = 0; i < trailing; ++i) {
    file.push_back(static_cast<uint8_t>(r.Tree(r.models.trailingByte.data(), 8)));
    if (r.coder.Overrun()) return {};
  }
  // The checksum is recomputed over the rebuilt file; error becomes None only once it matches.
  if (r.coder.Overrun() || Checksum(file) != sum) return {};
  *error = ShareCodeError::None;
  return file;
}
