// Large blocks on Linux (mapped by hand, given back in pieces) and other POSIX systems and the browser (the heap).
#include "resources/large_block.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace platform {

LargeBlock::LargeBlock(size_t bytes, bool huge) : size((bytes + kHugePage - 1) / kHugePage * kHugePage) {
#ifdef __linux__
  // Mapped one huge page larger than asked, so that an aligned stretch can be kept.
  void* p = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  // The aligned stretch as an offset into the mapping, so every pointer is derived from it.
  const uintptr_t start = reinterpret_cast<uintptr_t>(p);
  const size_t lead = (kHugePage - start % kHugePage) % kHugePage;
  char* const base = static_cast<char*>(p);
  if (lead > 0) munmap(base, lead);
  if (lead < kHugePage) munmap(base + lead + size, kHugePage - lead);
  data = base + lead;
  if (huge) madvise(data, size, MADV_HUGEPAGE);
#else
  (void)huge;
  data = std::calloc(1, size);
  if (!data) throw std::bad_alloc();
#endif
}

LargeBlock::~LargeBlock() {
#ifdef __linux__
  if (size != 0) munmap(data, size);
#else
  std::free(data);
#endif
}

bool LargeBlock::GiveBack(size_t piece) {
#ifdef __linux__
  piece = std::min(piece, size);
  size -= piece;
  munmap(static_cast<char*>(data) + size, piece);
#else
  // Memory that cannot be given back in pieces goes in one.
  (void)piece;
  std::free(data);
  data = nullptr;
  size = 0;
#endif
  return size == 0;
}

}  // namespace platform
