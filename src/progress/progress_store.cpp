// The per-slot progress store: record look-up, wins, and the save file encoding and decoding.
#include "progress/progress_store.h"

#include <cstring>

#include "progress/save_file_access.h"
#include "resources/byte_io.h"

uint32_t seenHints = kInitialHintsSeen;

void MarkHintsSeen(uint32_t bits) { seenHints |= bits; }

namespace {

constexpr size_t kHeaderWords = 11;
// A record's bytes besides its name and move log: the name length, then 22 words.
constexpr size_t kRecordFixedBytes = 2 + 4 * (3 + kScoreSlots);

// The bytes a record takes in the file.
size_t RecordBytes(const LevelRecord& record) {
  const size_t moves = (record.moveLog != nullptr && record.moveLogLength > 0) ? size_t(record.moveLogLength) : 0;
  return kRecordFixedBytes + record.name.size() + moves;
}

}  // namespace

void LevelRecord::SetMoveLog(const uint8_t* moves, int length) {
  moveLog.reset();
  moveLogLength = 0;
  if (moves == nullptr || length <= 0) return;
  moveLog.reset(new uint8_t[length]);
  std::memcpy(moveLog.get(), moves, static_cast<size_t>(length));
  moveLogLength = length;
}

ProgressStore::ProgressStore() { Reset(); }

ProgressStore::~ProgressStore() { DestroyRecords(); }

void ProgressStore::DestroyRecords() {
  // Iterative, so a long list read from a big file cannot exhaust the stack.
  while (levels != nullptr) {
    LevelRecord* next = levels->next;
    delete levels;
    levels = next;
  }
}

void ProgressStore::Reset() {
  DestroyRecords();
  parUnlocked = 0;
  percentComplete = 0;
  endingsSeen = 0;
  percentMastered = 0;
  for (int32_t& word : reserved) word = 0;
  hintsSeen = kInitialHintsSeen;
  seenHints = hintsSeen;
}

LevelRecord* ProgressStore::Find(const char* name, bool create) {
  if (name == nullptr) return nullptr;
  const char* key = std::strstr(name, "Levels");
  if (key == nullptr) key = name;
  LevelRecord** tail = &levels;
  for (LevelRecord* r = levels; r != nullptr; r = r->next) {
    if (r->name == key) return r;
    tail = &r->next;
  }
  if (!create) return nullptr;
  LevelRecord* record = new LevelRecord;
  record->name = key;
  *tail = record;
  return record;
}

bool ProgressStore::RecordWin(LevelRecord* record, int score) {
  for (int32_t& slot : record->scores) {
    if (slot == 0) slot = score;
    if (slot == score) break;
  }
  return !record->IsCompleted() || record->bestScore >= score;
}

void ProgressStore::Write(std::vector<uint8_t>* out) {
  hintsSeen = seenHints;
  // Which records fit under the reader's limit. Records the game creates go to the end of the
  // list, so the choice runs from the end: the levels just played are kept, and only when the
  // whole list would not fit are older ones (from the front) left out. A file cut by the
  // reader instead would lose records at random, since every load reverses their order.
  std::vector<const LevelRecord*> records;
  for (const LevelRecord* r = levels; r != nullptr; r = r->next) {
    // A name the reader could not take back would make the rest of the file unreadable.
    if (r->name.size() <= static_cast<size_t>(kMaxRecordNameLength)) records.push_back(r);
  }
  size_t total = 1 + 4 * kHeaderWords;
  std::vector<bool> keep(records.size(), false);
  for (size_t i = records.size(); i-- > 0;) {
    const size_t bytes = RecordBytes(*records[i]);
    if (bytes <= kMaxSaveFileSize - total) {
      keep[i] = true;
      total += bytes;
    }
  }
  out->clear();
  out->reserve(total);
  out->push_back('2');
  PutU32(out, static_cast<uint32_t>(parUnlocked));
  PutU32(out, hintsSeen);
  PutU32(out, static_cast<uint32_t>(percentComplete));
  PutU32(out, static_cast<uint32_t>(endingsSeen));
  PutU32(out, static_cast<uint32_t>(percentMastered));
  for (int32_t word : reserved) PutU32(out, static_cast<uint32_t>(word));
  for (size_t i = 0; i < records.size(); ++i) {
    if (!keep[i]) continue;
    const LevelRecord* r = records[i];
    const uint32_t n = static_cast<uint32_t>(r->name.size());
    PutU16(out, static_cast<uint16_t>(n));
    out->insert(out->end(), r->name.begin(), r->name.end());
    const int32_t m = (r->moveLog != nullptr && r->moveLogLength > 0) ? r->moveLogLength : 0;
    PutU32(out, static_cast<uint32_t>(m));
    PutU32(out, static_cast<uint32_t>(r->bestScore));
    for (int32_t sc : r->scores) PutU32(out, static_cast<uint32_t>(sc));
    PutU32(out, static_cast<uint32_t>(r->revealed));
    if (m > 0) out->insert(out->end(), r->moveLog.get(), r->moveLog.get() + m);
  }
}

bool ProgressStore::Write(FILE* file) {
  std::vector<uint8_t> bytes;
  Write(&bytes);
  return file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

LevelRecord* ProgressStore::PushFront(const char* name, size_t length) {
  LevelRecord* record = new LevelRecord;
  record->name.assign(name, length);
  record->next = levels;
  levels = record;
  return record;
}

void ProgressStore::Read(const uint8_t* data, size_t size) {
  Reset();
  ByteReader in(data, size);
  uint8_t version = 0;
  bool readRecords = false;
  if (in.U8(&version)) {
    if (version == '2') {
      uint32_t header[kHeaderWords];
      readRecords = true;
      for (uint32_t& word : header) {
        if (!in.U32(&word)) {
          readRecords = false;
          break;
        }
      }
      if (readRecords) {
        parUnlocked = static_cast<int32_t>(header[0]);
        hintsSeen = header[1];
        percentComplete = static_cast<int32_t>(header[2]);
        endingsSeen = static_cast<int32_t>(header[3]);
        percentMastered = static_cast<int32_t>(header[4]);
        for (int i = 0; i < 6; ++i) reserved[i] = static_cast<int32_t>(header[5 + i]);
      }
    } else if (version == '1') {
      readRecords = true;
    }
  }
  while (readRecords) {
    uint16_t n = 0;
    if (!in.U16(&n)) break;
    // A name the game could never have written, or one cut off by the end of the file, ends
    // the reading: the records before it are kept.
    if (n > kMaxRecordNameLength) break;
    const uint8_t* name = in.Take(n);
    if (name == nullptr) break;
    LevelRecord* r = PushFront(reinterpret_cast<const char*>(name), n);
    // A truncated record keeps the fields read whole; the rest keep their initial values.
    int32_t m = 0;
    if (!in.I32(&m) || !in.I32(&r->bestScore)) break;
    bool whole = true;
    for (int32_t& s : r->scores) {
      if (!in.I32(&s)) {
        whole = false;
        break;
      }
    }
    if (!whole || !in.I32(&r->revealed)) break;
    if (m > 0) {
      const uint8_t* moves = in.Take(static_cast<size_t>(m));
      if (moves == nullptr) break;  // a move log longer than the file: ends the reading
      r->SetMoveLog(moves, m);
    }
  }
  seenHints = hintsSeen;
}

void ProgressStore::Read(FILE* file) {
  std::vector<uint8_t> bytes;
  if (file != nullptr) {
    uint8_t chunk[4096];
    size_t got;
    while (bytes.size() < kMaxSaveFileSize && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
      bytes.insert(bytes.end(), chunk, chunk + got);
    }
    if (bytes.size() > kMaxSaveFileSize) bytes.resize(kMaxSaveFileSize);
  }
  Read(bytes.data(), bytes.size());
}

void ProgressStore::MergeFrom(const ProgressStore& other) {
  if (other.parUnlocked > parUnlocked) parUnlocked = other.parUnlocked;
  if (other.endingsSeen > endingsSeen) endingsSeen = other.endingsSeen;
  if (other.percentComplete > percentComplete) percentComplete = other.percentComplete;
  if (other.percentMastered > percentMastered) percentMastered = other.percentMastered;
  MarkHintsSeen(other.hintsSeen);
  hintsSeen = seenHints;
  for (const LevelRecord* theirs = other.levels; theirs != nullptr; theirs = theirs->next) {
    LevelRecord* mine = Find(theirs->name.c_str(), true);
    if (mine == nullptr) continue;
    if (theirs->revealed) mine->revealed = theirs->revealed;
    const bool theirsBetter = theirs->IsCompleted() && (!mine->IsCompleted() || theirs->bestScore < mine->bestScore);
    if (theirsBetter) {
      mine->bestScore = theirs->bestScore;
      mine->SetMoveLog(theirs->moveLog.get(), theirs->moveLogLength);
    }
    for (int32_t score : theirs->scores)
      if (score != 0) RecordWin(mine, score);
  }
}

void ProgressStore::UpdatePercentages(int numComplete, int numMastered, int numLevels) {
  percentComplete = PercentOf(numComplete, numLevels);
  percentMastered = PercentOf(numMastered, numLevels);
}

int ProgressStore::RecordCount() const {
  int count = 0;
  for (const LevelRecord* r = levels; r != nullptr; r = r->next) ++count;
  return count;
}

int PercentOf(int count, int total) {
  // A map without levels has nothing to complete: show 0 rather than divide by zero.
  if (total <= 0) return 0;
  return static_cast<int>(static_cast<int64_t>(count) * 100 / total);
}
