// Large blocks: mapped and unmapped by hand on Linux and Windows, where they can be given back in pieces.
#include "solver/large_block.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#elif defined(_WIN32)
#include <windows.h>
#endif

namespace solver {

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
#elif defined(_WIN32)
  // Committed pages come zeroed. Huge pages need a privilege players do not have.
  (void)huge;
  data = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (!data) throw std::bad_alloc();
#else
  (void)huge;
  data = std::calloc(1, size);
  if (!data) throw std::bad_alloc();
#endif
}

LargeBlock::~LargeBlock() {
#ifdef __linux__
  if (size != 0) munmap(data, size);
#elif defined(_WIN32)
  if (data) VirtualFree(data, 0, MEM_RELEASE);
#else
  std::free(data);
#endif
}

bool LargeBlock::GiveBack(size_t piece) {
#ifdef __linux__
  piece = std::min(piece, size);
  size -= piece;
  munmap(static_cast<char*>(data) + size, piece);
#elif defined(_WIN32)
  // The pages go back to the system piece by piece; the addresses are released with the last.
  piece = std::min(piece, size);
  size -= piece;
  if (size > 0) {
    VirtualFree(static_cast<char*>(data) + size, piece, MEM_DECOMMIT);
  } else {
    VirtualFree(data, 0, MEM_RELEASE);
    data = nullptr;
  }
#else
  // Memory that cannot be given back in pieces goes in one.
  (void)piece;
  std::free(data);
  data = nullptr;
  size = 0;
#endif
  return size == 0;
}

}  // namespace solver
