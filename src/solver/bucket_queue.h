// The states waiting to be expanded, by tentative score, in pooled blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace solver {

// States waiting to be expanded, by tentative score, in blocks that return to a pool once their
// bucket is done: the queue's memory follows the frontier, not the whole search.
class BucketQueue {
 public:
  static constexpr size_t kBlock = 4096;

  size_t Count() const { return buckets.size(); }
  size_t Size(size_t g) const { return g < buckets.size() ? buckets[g].size : 0; }
  uint32_t At(size_t g, size_t k) const { return buckets[g].blocks[k / kBlock][k % kBlock]; }

  void Push(size_t g, uint32_t s) {
    if (g >= buckets.size()) buckets.resize(g + 1);
    Bucket& b = buckets[g];
    if (b.size % kBlock == 0) {
      if (spare.empty()) {
        owned.emplace_back(new uint32_t[kBlock]);
        spare.push_back(owned.back().get());
      }
      b.blocks.push_back(spare.back());
      spare.pop_back();
    }
    b.blocks.back()[b.size % kBlock] = s;
    ++b.size;
  }

  // Gives bucket g's blocks back to the pool.
  void Release(size_t g) {
    for (uint32_t* block : buckets[g].blocks) spare.push_back(block);
    buckets[g] = Bucket();
  }

  size_t Bytes() const {
    return owned.size() * kBlock * 4 + owned.capacity() * 8 + spare.capacity() * 8 +
           buckets.capacity() * sizeof(Bucket);
  }

 private:
  struct Bucket {
    std::vector<uint32_t*> blocks;
    size_t size = 0;
  };
  std::vector<Bucket> buckets;
  std::vector<uint32_t*> spare;
  std::vector<std::unique_ptr<uint32_t[]>> owned;
};

}  // namespace solver
