// Per-state values in fixed blocks of one huge page each, so that growing never moves what is stored.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "resources/large_block.h"

namespace solver {

// Per-state values in fixed blocks of one huge page: growing never moves what is stored.
template <typename T>
class ChunkedArray {
 public:
  explicit ChunkedArray(size_t width = 1, bool huge = true) : width(width), huge(huge) {
    shift = 0;
    while ((size_t(2) << shift) * width * sizeof(T) <= platform::kHugePage) ++shift;
    blockMask = (size_t(1) << shift) - 1;
  }

  size_t Size() const { return size; }
  T* At(size_t i) { return static_cast<T*>(blocks[i >> shift]->data) + (i & blockMask) * width; }
  const T* At(size_t i) const { return static_cast<const T*>(blocks[i >> shift]->data) + (i & blockMask) * width; }
  T& operator[](size_t i) { return *At(i); }
  const T& operator[](size_t i) const { return *At(i); }

  // Appends one element of width values; returns its index.
  size_t Append() {
    if ((size & blockMask) == 0)
      blocks.emplace_back(new platform::LargeBlock((blockMask + 1) * width * sizeof(T), huge));
    return size++;
  }
  size_t Bytes() const { return blocks.size() * platform::kHugePage + blocks.capacity() * sizeof(void*); }
  // Gives back a piece of the last block (the array is then no longer usable); true once
  // nothing is left.
  bool GiveBack(size_t piece) {
    if (!blocks.empty() && blocks.back()->GiveBack(piece)) blocks.pop_back();
    return blocks.empty();
  }

 private:
  size_t width;
  bool huge;
  size_t shift = 0;
  size_t blockMask = 0;
  size_t size = 0;
  std::vector<std::unique_ptr<platform::LargeBlock>> blocks;
};

}  // namespace solver
