// Zeroed memory for the search's tables, mapped in whole huge pages and given back a piece at a time.
#pragma once

#include <cstddef>

namespace platform {

// Zeroed memory for the search's tables, in whole huge pages. On Linux the pages are mapped
// lazily and asked to be huge: the search touches its tables at random, and small pages would
// cost as much in address translation as the search itself.
constexpr size_t kHugePage = size_t(2) << 20;

class LargeBlock {
 public:
  LargeBlock(size_t bytes, bool huge);
  ~LargeBlock();

  // Gives the last piece bytes (or what is left) back to the system; true once nothing is left.
  // Giving back touched memory costs about a microsecond per small page, so a search run
  // between frames gives its memory back a piece per step instead of all at once.
  bool GiveBack(size_t piece);
  LargeBlock(const LargeBlock&) = delete;
  LargeBlock& operator=(const LargeBlock&) = delete;

  void* data = nullptr;
  size_t size = 0;
};

}  // namespace platform
