// Fuzz target: the save-file reader, and writing back what it read.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "progress/progress_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ProgressStore store;
  store.Read(data, size);
  FUZZ_CHECK(seenHints == store.hintsSeen);

  int records = 0;
  for (LevelRecord* r = store.levels; r != nullptr; r = r->next) {
    ++records;
    FUZZ_CHECK(r->name.size() <= size_t(kMaxRecordNameLength));
    FUZZ_CHECK(r->moveLogLength >= 0);
    FUZZ_CHECK((r->moveLogLength == 0) == (r->moveLog == nullptr));
    // A record is found again by its own name, unless the name is one Find would never key it
    // by (a zero byte inside, or text before its "Levels"); such a record is just never used.
    const size_t levels = r->name.find("Levels");
    if (r->name.find('\0') == std::string::npos && (levels == 0 || levels == std::string::npos)) {
      FUZZ_CHECK(store.Find(r->name.c_str(), false) != nullptr);
    }
  }
  FUZZ_CHECK(records == store.RecordCount());

  // What was read saves and reads back to the same figures.
  std::vector<uint8_t> saved;
  store.Write(&saved);
  ProgressStore again;
  again.Read(saved.data(), saved.size());
  FUZZ_CHECK(again.RecordCount() == records);
  FUZZ_CHECK(again.parUnlocked == store.parUnlocked && again.hintsSeen == store.hintsSeen &&
             again.percentComplete == store.percentComplete && again.endingsSeen == store.endingsSeen &&
             again.percentMastered == store.percentMastered);
  FUZZ_CHECK(std::memcmp(again.reserved, store.reserved, sizeof store.reserved) == 0);
  // Reading reverses the order, so a second save restores the first save's bytes.
  std::vector<uint8_t> savedAgain;
  again.Write(&savedAgain);
  ProgressStore third;
  third.Read(savedAgain.data(), savedAgain.size());
  std::vector<uint8_t> savedThird;
  third.Write(&savedThird);
  FUZZ_CHECK(savedThird == saved);

  // Winning on a record read from the file works as on a fresh one.
  if (store.levels != nullptr) {
    LevelRecord* r = store.levels;
    if (ProgressStore::RecordWin(r, 7)) r->bestScore = 7;
    FUZZ_CHECK(r->bestScore != 0);
  }
  return 0;
}
