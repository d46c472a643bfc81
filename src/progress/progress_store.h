// The player's progress in one save slot: per-level records, the slot header and the save file format.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

constexpr int kScoreSlots = 19;
// A name must fit the reader's 1000-byte buffer with its terminator.
constexpr int kMaxRecordNameLength = 999;
constexpr uint32_t kInitialHintsSeen = 0xC0000000u;

// One level's results. A record owns its name and its move log; the store owns the record.
struct LevelRecord {
  std::unique_ptr<uint8_t[]> moveLog;  // moveLogLength directions 0-5, oldest first; null when empty
  int32_t moveLogLength = 0;
  int32_t bestScore = 0;             // lowest winning score; 0 = never completed
  int32_t scores[kScoreSlots] = {};  // distinct winning scores in the order achieved; 0 = free
  int32_t revealed = 0;              // the map has shown the level (for a gate: it has opened)
  LevelRecord* next = nullptr;       // list link, owned by the store
  std::string name;

  bool IsCompleted() const { return bestScore != 0; }
  bool IsMastered(int par) const { return IsCompleted() && bestScore <= par; }
  // Replaces the move log with a copy of length bytes (null or length <= 0 clears it).
  void SetMoveLog(const uint8_t* moves, int length);
};

// Progress of one slot. Holds the 44-byte header fields and a singly linked list of records.
class ProgressStore {
 public:
  ProgressStore();
  ~ProgressStore();
  ProgressStore(const ProgressStore&) = delete;
  ProgressStore& operator=(const ProgressStore&) = delete;

  // Destroys every record and clears the header; hintsSeen and seenHints become 0xC0000000.
  void Reset();
  // The record for name (keyed from its first "Levels" on); created at the end of the list
  // when missing and create is set, else null.
  LevelRecord* Find(const char* name, bool create);
  // Adds score to the record's scores and tells whether it should become the new best.
  static bool RecordWin(LevelRecord* record, int score);

  // The save file bytes: version "2", the header, then the records in list order. The result
  // never exceeds kMaxSaveFileSize, so it always reads back whole: when every record would
  // not fit, records are left out from the front of the list (the end, where new records go,
  // is kept first).
  void Write(std::vector<uint8_t>* out);
  bool Write(FILE* file);
  // Replaces the store by the file's content, read as far as its structure allows.
  void Read(const uint8_t* data, size_t size);
  void Read(FILE* file);

  // Takes in another copy's progress of the same slot, keeping the better of each level's
  // records (a win over none, then the lower best score, with its move log) and everything
  // either has seen (levels revealed, scores reached, help pages, endings, par levels opened).
  // Records only change in place or are added at the end, so pointers to them stay good.
  void MergeFrom(const ProgressStore& other);

  // The cached title-menu figures after a scan of the world map.
  void UpdatePercentages(int numComplete, int numMastered, int numLevels);

  int RecordCount() const;

  LevelRecord* levels = nullptr;  // head of the owned record list, may be null
  int32_t parUnlocked = 0;
  uint32_t hintsSeen = kInitialHintsSeen;
  int32_t percentComplete = 0;
  int32_t endingsSeen = 0;
  int32_t percentMastered = 0;
  int32_t reserved[6] = {};

 private:
  void DestroyRecords();
  LevelRecord* PushFront(const char* name, size_t length);
};

// The live help-page mask; mirrored into a store on Write and out of it on Reset and Read.
// Written only here (tests set it directly).
extern uint32_t seenHints;
// Adds help pages to the live mask once they have been shown.
void MarkHintsSeen(uint32_t bits);

// count as a whole percentage of total, truncated; 0 when there is nothing to count.
int PercentOf(int count, int total);
