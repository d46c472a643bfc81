// Large blocks on Windows: reserved and committed at once, decommitted a piece at a time.
#include "resources/large_block.h"

#include <algorithm>
#include <new>

#include <windows.h>

namespace platform {

LargeBlock::LargeBlock(size_t bytes, bool huge) : size((bytes + kHugePage - 1) / kHugePage * kHugePage) {
  // Committed pages come zeroed. Huge pages need a privilege players do not have.
  (void)huge;
  data = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (!data) throw std::bad_alloc();
}

LargeBlock::~LargeBlock() {
  if (data) VirtualFree(data, 0, MEM_RELEASE);
}

bool LargeBlock::GiveBack(size_t piece) {
  // The pages go back to the system piece by piece; the addresses are released with the last.
  piece = std::min(piece, size);
  size -= piece;
  if (size > 0) {
    VirtualFree(static_cast<char*>(data) + size, piece, MEM_DECOMMIT);
  } else {
    VirtualFree(data, 0, MEM_RELEASE);
    data = nullptr;
  }
  return size == 0;
}

}  // namespace platform
