// Tests of the progress store: look-ups, wins, percentages and the save file encoding.
#include "progress/progress_store.h"
#include "progress/save_file_access.h"
#include "resources/byte_io.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Drives a progress store through look-ups, wins, percentages and its binary save format, often by
// filling one store, writing it to bytes and reading them into another. Other files are built by
// hand, so reading is also checked against bytes the store did not produce. The hint mask is
// shared through the global seenHints: a new store, Read and Reset set it, and Write copies it
// into the store, so a test must set it after constructing the store it writes. New records join
// the end of a linked list, and a load reverses the order of the saved records.
const char* const kFirst = "Levels\\0_green\\triangular.lev";
const char* const kSecond = "Levels\\1_trampoline\\01.lev";

// One record as the game lays it out in a file.
void PutRecord(std::vector<uint8_t>* out, const std::string& name, int best, int revealed,
               const std::vector<uint8_t>& moves) {
  // A record takes 90 bytes plus its name and moves: 2 for the name length, 4 each for the move
  // count, best score and revealed flag, and 76 for the 19 score slots. The sizes and cut
  // positions in the tests below rest on this sum.
  PutU16(out, static_cast<uint16_t>(name.size()));
  out->insert(out->end(), name.begin(), name.end());
  PutU32(out, static_cast<uint32_t>(moves.size()));
  PutU32(out, static_cast<uint32_t>(best));
  for (int i = 0; i < kScoreSlots; ++i) PutU32(out, i == 0 ? static_cast<uint32_t>(best) : 0u);
  PutU32(out, static_cast<uint32_t>(revealed));
  out->insert(out->end(), moves.begin(), moves.end());
}

// Follows the next links from the front, so the result also shows the order of the list, which
// loading changes.
std::vector<std::string> NamesInOrder(const ProgressStore& store) {
  std::vector<std::string> names;
  for (const LevelRecord* r = store.levels; r != nullptr; r = r->next) names.push_back(r->name);
  return names;
}

TEST(ProgressStoreTest, NewStoreIsEmptyWithTheFirstTwoHelpPagesSeen) {
  // Cleared first, so the mask expected below can only come from constructing the store.
  seenHints = 0;
  ProgressStore store;
  EXPECT_EQ(store.levels, nullptr);
  EXPECT_EQ(store.hintsSeen, 0xC0000000u);
  EXPECT_EQ(seenHints, 0xC0000000u);
  EXPECT_EQ(store.parUnlocked, 0);
  EXPECT_EQ(store.endingsSeen, 0);
}

TEST(ProgressStoreTest, FindKeysNamesFromTheirFirstLevelsPart) {
  ProgressStore store;
  EXPECT_EQ(store.Find(kFirst, false), nullptr);
  LevelRecord* created = store.Find(kFirst, true);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->name, kFirst);
  EXPECT_EQ(created->bestScore, 0);
  EXPECT_EQ(created->revealed, 0);
  // The key starts at "Levels", so the folder before it is dropped. Even with creation allowed,
  // the look-up must return the existing record, or one level would have two.
  const std::string prefixed = std::string("C:\\games\\") + kFirst;
  EXPECT_EQ(store.Find(prefixed.c_str(), false), created);
  EXPECT_EQ(store.Find(prefixed.c_str(), true), created);
  // A name without "Levels" is its own key.
  LevelRecord* gate = store.Find("_20", true);
  EXPECT_NE(gate, created);
  EXPECT_EQ(gate->name, "_20");
  // New records go to the end of the list.
  EXPECT_EQ(NamesInOrder(store), (std::vector<std::string>{kFirst, "_20"}));
  EXPECT_EQ(store.RecordCount(), 2);
}

TEST(ProgressStoreTest, RecordWinAddsDistinctScoresAndTellsWhenToStoreTheBest) {
  struct Case {
    int best;
    std::vector<int> scores;
    int score;
    bool storeAsBest;
    std::vector<int> scoresAfter;
  };
  std::vector<int> full;
  // Scores 101 to 119 take all 19 slots. A new 5 finds no room, yet it must still be reported as a
  // best to store, because it beats 101.
  for (int i = 1; i <= kScoreSlots; ++i) full.push_back(100 + i);
  const Case cases[] = {
      {0, {}, 40, true, {40}},          // first completion always stores
      {12, {12}, 12, true, {12}},       // an equal best is stored again, not added twice
      {12, {12}, 13, false, {12, 13}},  // worse: added to the scores only
      {12, {12, 13}, 13, false, {12, 13}},
      {12, {12, 13}, 9, true, {12, 13, 9}},
      {101, full, 5, true, full},  // all 19 slots taken: nothing is added
  };
  for (const Case& c : cases) {
    LevelRecord r;
    r.bestScore = c.best;
    for (size_t i = 0; i < c.scores.size(); ++i) r.scores[i] = c.scores[i];
    EXPECT_EQ(ProgressStore::RecordWin(&r, c.score), c.storeAsBest) << "best " << c.best << " score " << c.score;
    std::vector<int> after;
    // A zero marks a free slot, so the non-zero values in slot order are the scores held.
    for (int s : r.scores)
      if (s != 0) after.push_back(s);
    EXPECT_EQ(after, c.scoresAfter) << "best " << c.best << " score " << c.score;
    EXPECT_EQ(r.bestScore, c.best);  // the caller decides what to store
  }
}

TEST(ProgressStoreTest, PercentagesTruncateAndAnEmptyMapShowsZero) {
  struct Case {
    int complete, mastered, levels, percentComplete, percentMastered;
  };
  // Two of three levels are 66.67 percent and show as 66. With no levels at all, even 5 complete
  // must give 0 instead of a division by zero.
  const Case cases[] = {
      {3, 0, 100, 3, 0}, {2, 1, 3, 66, 33}, {3, 3, 3, 100, 100}, {0, 0, 0, 0, 0}, {5, 2, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ProgressStore store;
    store.UpdatePercentages(c.complete, c.mastered, c.levels);
    EXPECT_EQ(store.percentComplete, c.percentComplete);
    EXPECT_EQ(store.percentMastered, c.percentMastered);
  }
}

// A store with two records, a header and a move log.
void FillSample(ProgressStore* store) {
  store->parUnlocked = 1;
  store->percentComplete = 42;
  store->endingsSeen = 1;
  store->percentMastered = 7;
  // The last of the six reserved words gets a negative value, to show that these words are saved
  // too and keep their sign.
  store->reserved[5] = -3;
  LevelRecord* a = store->Find(kFirst, true);
  a->bestScore = 17;
  a->scores[0] = 20;
  a->scores[1] = 17;
  a->revealed = 1;
  // The log begins with 0, so its end can be told only by the length, not by a zero byte.
  const uint8_t moves[] = {0, 5, 3};
  a->SetMoveLog(moves, 3);
  LevelRecord* b = store->Find(kSecond, true);
  b->revealed = 1;
}

TEST(ProgressStoreTest, WriteLaysOutTheHeaderAndRecordsByteForByte) {
  ProgressStore store;
  FillSample(&store);
  // Set after the store is constructed, since constructing it resets the global mask.
  seenHints = 0xC0000005u;
  std::vector<uint8_t> bytes;
  store.Write(&bytes);
  EXPECT_EQ(store.hintsSeen, 0xC0000005u);  // the live mask is mirrored into the store

  std::vector<uint8_t> expected{'2'};
  // Eleven words follow the version character: par flag, hint mask, percent complete, endings,
  // percent mastered and six reserved ones, where -3 appears as 0xFFFFFFFD. With the version byte
  // the header takes 1 + 44 = 45 bytes.
  for (uint32_t w : {1u, 0xC0000005u, 42u, 1u, 7u, 0u, 0u, 0u, 0u, 0u, 0xFFFFFFFDu}) PutU32(&expected, w);
  PutU16(&expected, static_cast<uint32_t>(std::strlen(kFirst)));
  expected.insert(expected.end(), kFirst, kFirst + std::strlen(kFirst));
  PutU32(&expected, 3);
  PutU32(&expected, 17);
  // The scores stay in slot order, 20 before 17, though 17 is the best. PutRecord would put the
  // best in the first slot, so this record is laid out by hand.
  for (int i = 0; i < kScoreSlots; ++i) PutU32(&expected, i == 0 ? 20u : i == 1 ? 17u : 0u);
  PutU32(&expected, 1);
  for (uint8_t m : {0, 5, 3}) expected.push_back(m);
  PutRecord(&expected, kSecond, 0, 1, {});
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(bytes.size(), 45u + (90u + std::strlen(kFirst) + 3u) + (90u + std::strlen(kSecond)));
}

TEST(ProgressStoreTest, ReadBackRestoresEverythingWithTheRecordsReversed) {
  ProgressStore store;
  FillSample(&store);
  seenHints = 0xC0000005u;
  std::vector<uint8_t> first;
  store.Write(&first);

  // Neither this zero nor the mask a new store starts with equals 0xC0000005, so that value can
  // only come from the bytes read.
  seenHints = 0;
  ProgressStore loaded;
  loaded.Read(first.data(), first.size());
  EXPECT_EQ(seenHints, 0xC0000005u);
  EXPECT_EQ(loaded.hintsSeen, 0xC0000005u);
  EXPECT_EQ(loaded.parUnlocked, 1);
  EXPECT_EQ(loaded.percentComplete, 42);
  EXPECT_EQ(loaded.endingsSeen, 1);
  EXPECT_EQ(loaded.percentMastered, 7);
  EXPECT_EQ(loaded.reserved[5], -3);
  EXPECT_EQ(NamesInOrder(loaded), (std::vector<std::string>{kSecond, kFirst}));
  const LevelRecord* a = loaded.Find(kFirst, false);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->bestScore, 17);
  EXPECT_EQ(a->scores[1], 17);
  EXPECT_EQ(a->revealed, 1);
  ASSERT_EQ(a->moveLogLength, 3);
  EXPECT_EQ(std::vector<uint8_t>(a->moveLog.get(), a->moveLog.get() + 3), (std::vector<uint8_t>{0, 5, 3}));

  // Saving again gives the records in the opposite order; a third round gives the first file.
  std::vector<uint8_t> second;
  loaded.Write(&second);
  EXPECT_NE(second, first);
  EXPECT_EQ(second.size(), first.size());
  ProgressStore again;
  again.Read(second.data(), second.size());
  std::vector<uint8_t> third;
  again.Write(&third);
  EXPECT_EQ(third, first);

  // The same bytes go through an open file.
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  // Write takes the mask from seenHints, which still holds 0xC0000005 from the last Read.
  ASSERT_TRUE(store.Write(file));
  std::rewind(file);
  ProgressStore fromFile;
  fromFile.Read(file);
  std::fclose(file);
  std::vector<uint8_t> viaFile;
  fromFile.Write(&viaFile);
  // One load reverses the records once, so the result matches the second file, not the first.
  EXPECT_EQ(viaFile, second);
}

TEST(ProgressStoreTest, VersionOneFileHasNoHeader) {
  std::vector<uint8_t> file{'1'};
  PutRecord(&file, kFirst, 30, 1, {});
  PutRecord(&file, kSecond, 0, 1, {});
  seenHints = 5;
  ProgressStore store;
  // A version 1 file has no header that could overwrite these two values, so finding zeros
  // afterwards shows that Read clears them itself.
  store.parUnlocked = 1;
  store.percentComplete = 50;
  store.Read(file.data(), file.size());
  EXPECT_EQ(store.parUnlocked, 0);
  EXPECT_EQ(store.hintsSeen, 0xC0000000u);
  EXPECT_EQ(seenHints, 0xC0000000u);
  EXPECT_EQ(store.percentComplete, 0);
  EXPECT_EQ(store.percentMastered, 0);
  EXPECT_EQ(NamesInOrder(store), (std::vector<std::string>{kSecond, kFirst}));
  ASSERT_NE(store.Find(kFirst, false), nullptr);
  EXPECT_EQ(store.Find(kFirst, false)->bestScore, 30);
}

// Builds a version 2 file: a good record, then the damaged tail.
std::vector<uint8_t> FileWithTail(const std::vector<uint8_t>& tail) {
  std::vector<uint8_t> file{'2'};
  // Only the first word, the par flag, is 1. The damaged cases use it to see that the header was
  // still read.
  for (int i = 0; i < 11; ++i) PutU32(&file, i == 0 ? 1u : 0u);
  PutRecord(&file, kFirst, 30, 1, {2, 2});
  file.insert(file.end(), tail.begin(), tail.end());
  return file;
}

TEST(ProgressStoreTest, DamagedFilesAreReadAsFarAsTheyHold) {
  std::vector<uint8_t> second;
  PutRecord(&second, kSecond, 25, 1, {1, 2, 3});
  std::vector<uint8_t> longName;
  // A name length of 1000 is one more than the reader takes, and reading stops there, so the whole
  // record behind it is lost too.
  PutU16(&longName, 1000);
  longName.insert(longName.end(), 1000, 'x');
  PutRecord(&longName, kSecond, 25, 1, {});  // never reached
  std::vector<uint8_t> hugeMoveLog;
  PutU16(&hugeMoveLog, 3);
  hugeMoveLog.insert(hugeMoveLog.end(), {'a', 'b', 'c'});
  // The count claims about two billion moves while four bytes follow. The record must stay, but
  // without a log.
  PutU32(&hugeMoveLog, 0x7FFFFFFFu);
  PutU32(&hugeMoveLog, 8);
  for (int i = 0; i < kScoreSlots + 1; ++i) PutU32(&hugeMoveLog, 0);
  hugeMoveLog.insert(hugeMoveLog.end(), {1, 2, 3, 4});

  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    std::vector<std::string> names;  // front of the list first
    int secondBest;                  // bestScore of the second record, -1 when it is absent
  };
  // Cuts of the second record differ by where they fall. Ten bytes hold the name length and only 8
  // letters, so no record appears. Stopping 8 bytes after the name leaves the move count and best
  // score, so the record is kept with its 25.
  std::vector<Case> cases = {
      {"one stray byte", FileWithTail({0x05}), {kFirst}, -1},
      {"name cut short", FileWithTail(std::vector<uint8_t>(second.begin(), second.begin() + 10)), {kFirst}, -1},
      {"fields cut short",
       FileWithTail(std::vector<uint8_t>(second.begin(), second.begin() + 2 + std::strlen(kSecond) + 8)),
       {kSecond, kFirst},
       25},
      {"move log cut short",
       FileWithTail(std::vector<uint8_t>(second.begin(), second.end() - 1)),
       {kSecond, kFirst},
       25},
      {"name length 1000", FileWithTail(longName), {kFirst}, -1},
      {"move log longer than the file", FileWithTail(hugeMoveLog), {"abc", kFirst}, -1},
      {"whole", FileWithTail(second), {kSecond, kFirst}, 25},
  };
  for (const Case& c : cases) {
    ProgressStore store;
    store.Read(c.file.data(), c.file.size());
    EXPECT_EQ(NamesInOrder(store), c.names) << c.what;
    EXPECT_EQ(store.parUnlocked, 1) << c.what;
    const LevelRecord* first = store.Find(kFirst, false);
    ASSERT_NE(first, nullptr) << c.what;
    EXPECT_EQ(first->bestScore, 30) << c.what;
    EXPECT_EQ(first->moveLogLength, 2) << c.what;
    const LevelRecord* other = store.Find(kSecond, false);
    EXPECT_EQ(other == nullptr ? -1 : other->bestScore, c.secondBest) << c.what;
    for (const LevelRecord* r = store.levels; r != nullptr; r = r->next) {
      // Length and pointer must agree, or code that trusts the length would read through a null
      // log.
      EXPECT_EQ(r->moveLogLength > 0, r->moveLog != nullptr) << c.what;
    }
  }
}

TEST(ProgressStoreTest, EveryCutOfAFileKeepsTheRecordsWhoseNamesItHolds) {
  ProgressStore store;
  FillSample(&store);
  std::vector<uint8_t> file;
  store.Write(&file);
  // Where each record's name ends in the file.
  const size_t firstNameEnd = 45 + 2 + std::strlen(kFirst);
  // Sums the header, the whole first record with its 3 moves, and the second record's name length
  // and name. From this cut on, both records count.
  const size_t secondNameEnd = 45 + 90 + std::strlen(kFirst) + 3 + 2 + std::strlen(kSecond);
  for (size_t cut = 0; cut <= file.size(); ++cut) {
    ProgressStore loaded;
    loaded.Read(file.data(), cut);
    const int expected = cut < firstNameEnd ? 0 : cut < secondNameEnd ? 1 : 2;
    ASSERT_EQ(loaded.RecordCount(), expected) << "cut at " << cut;
    const LevelRecord* first = loaded.Find(kFirst, false);
    if (first != nullptr) {
      // The move log is all there or not there at all.
      EXPECT_TRUE(first->moveLogLength == 0 || first->moveLogLength == 3) << "cut at " << cut;
    }
  }
}

TEST(ProgressStoreTest, UnknownVersionOrShortHeaderLeavesTheStoreEmpty) {
  // The first header word is complete and says 1, but the second is cut after one byte. The par
  // flag is still expected to be 0, so a partial header counts for nothing.
  std::vector<uint8_t> truncatedHeader{'2', 1, 0, 0, 0, 7};
  std::vector<uint8_t> version3{'3'};
  // The record behind the version is well formed, so only the version character can be the reason
  // to refuse it.
  PutRecord(&version3, kFirst, 30, 1, {});
  const std::vector<std::vector<uint8_t>> files = {{}, {'0'}, version3, truncatedHeader};
  for (const std::vector<uint8_t>& file : files) {
    ProgressStore store;
    // Filled beforehand, to show that Read drops the old content even when it takes nothing from
    // the file.
    store.Find(kSecond, true)->bestScore = 3;
    store.endingsSeen = 2;
    seenHints = 1;
    store.Read(file.data(), file.size());
    EXPECT_EQ(store.levels, nullptr);
    EXPECT_EQ(store.endingsSeen, 0);
    EXPECT_EQ(store.parUnlocked, 0);
    EXPECT_EQ(seenHints, 0xC0000000u);
  }
}

TEST(ProgressStoreTest, ResetDropsEveryRecordAndTheHeader) {
  ProgressStore store;
  FillSample(&store);
  seenHints = 0x12345u;
  store.Reset();
  EXPECT_EQ(store.levels, nullptr);
  EXPECT_EQ(store.parUnlocked, 0);
  EXPECT_EQ(store.percentComplete, 0);
  EXPECT_EQ(store.endingsSeen, 0);
  EXPECT_EQ(store.reserved[5], 0);
  EXPECT_EQ(store.hintsSeen, 0xC0000000u);
  EXPECT_EQ(seenHints, 0xC0000000u);
}

TEST(ProgressStoreTest, NamesTooLongToReadBackAreNotWritten) {
  ProgressStore store;
  // The name that is too long comes first, so leaving it out must not stop the record after it
  // from being written.
  store.Find(std::string(1000, 'n').c_str(), true)->bestScore = 4;
  store.Find(std::string(999, 'k').c_str(), true)->bestScore = 5;
  std::vector<uint8_t> bytes;
  store.Write(&bytes);
  ProgressStore loaded;
  loaded.Read(bytes.data(), bytes.size());
  EXPECT_EQ(NamesInOrder(loaded), (std::vector<std::string>{std::string(999, 'k')}));
}

// A record whose move log makes it take exactly `bytes` bytes in the file.
void AddRecordOfSize(ProgressStore* store, const std::string& name, size_t bytes) {
  LevelRecord* record = store->Find(name.c_str(), true);
  record->bestScore = 12;
  // Takes off the 90 fixed bytes and the name. The subtraction is unsigned, so the requested size
  // must be at least their sum.
  const size_t moves = bytes - 90 - name.size();
  std::vector<uint8_t> log(moves, 3);
  record->SetMoveLog(log.data(), int(moves));
}

// A save the game writes always reads back whole: at the reader's limit everything is written;
// one byte more and a record is left out (the oldest at the front, never the newest at the
// end), and what was written survives any number of loads and saves unchanged.
TEST(ProgressStoreTest, WritesNeverPassTheReadersLimitAndReadBackWhole) {
  constexpr size_t kHeader = 45;
  const size_t quarter = (kMaxSaveFileSize - kHeader) / 4;
  for (size_t extra : {size_t(0), size_t(1)}) {
    SCOPED_TRACE(extra);
    ProgressStore store;
    AddRecordOfSize(&store, "Levels\\a.lev", quarter);
    AddRecordOfSize(&store, "Levels\\b.lev", quarter);
    AddRecordOfSize(&store, "Levels\\c.lev", quarter);
    // The division into quarters rounds down, so the last record takes the remainder and the total
    // is exactly the limit, or one byte more when extra is 1.
    AddRecordOfSize(&store, "Levels\\d.lev", kMaxSaveFileSize - kHeader - 3 * quarter + extra);
    std::vector<uint8_t> bytes;
    store.Write(&bytes);
    ASSERT_LE(bytes.size(), kMaxSaveFileSize);
    const std::vector<std::string> written =
        extra == 0 ? std::vector<std::string>{"Levels\\a.lev", "Levels\\b.lev", "Levels\\c.lev", "Levels\\d.lev"}
                   : std::vector<std::string>{"Levels\\b.lev", "Levels\\c.lev", "Levels\\d.lev"};
    // Dropping the first record frees a whole quarter although only one byte was too many, hence
    // limit + 1 - quarter.
    EXPECT_EQ(bytes.size(), extra == 0 ? kMaxSaveFileSize : kMaxSaveFileSize - quarter + 1);

    // Load and save a few times, as sessions do: the records read back are always all the
    // ones written (in alternating order), each with its whole move log.
    for (int session = 0; session < 3; ++session) {
      ProgressStore loaded;
      loaded.Read(bytes.data(), bytes.size());
      std::vector<std::string> names = NamesInOrder(loaded);
      std::vector<std::string> expected = written;
      // Each load reverses the order and the save keeps it so: sessions 0 and 2 see the records
      // reversed, session 1 as first written.
      if (session % 2 == 0) expected.assign(written.rbegin(), written.rend());
      EXPECT_EQ(names, expected) << "session " << session;
      const LevelRecord* last = loaded.Find("Levels\\d.lev", false);
      ASSERT_NE(last, nullptr);
      // The 90 is the fixed part of a record and the 12 the length of its name, so this is the
      // full move count that AddRecordOfSize gave it.
      EXPECT_EQ(size_t(last->moveLogLength), kMaxSaveFileSize - kHeader - 3 * quarter + extra - 90 - 12);
      EXPECT_EQ(last->moveLog[last->moveLogLength - 1], 3);
      // The next session reads these bytes, so Write must replace the vector's content, not append
      // to it.
      loaded.Write(&bytes);
      ASSERT_LE(bytes.size(), kMaxSaveFileSize);
    }
  }
}

TEST(ProgressStoreTest, ANewRecordOverTheLimitIsKeptAndAnOldOneLeftOut) {
  ProgressStore store;
  // Two halves leave at most one byte below the limit, so even the small third record can't fit
  // unless one of the large ones goes.
  const size_t half = (kMaxSaveFileSize - 45) / 2;
  AddRecordOfSize(&store, "Levels\\old.lev", half);
  AddRecordOfSize(&store, "Levels\\older.lev", half);
  store.Find("Levels\\just_won.lev", true)->bestScore = 4;  // new records go to the end
  std::vector<uint8_t> bytes;
  store.Write(&bytes);
  ASSERT_LE(bytes.size(), kMaxSaveFileSize);
  ProgressStore loaded;
  loaded.Read(bytes.data(), bytes.size());
  // The record at the front of the list was left out, and loading reversed the other two, so the
  // newest now comes first.
  EXPECT_EQ(NamesInOrder(loaded), (std::vector<std::string>{"Levels\\just_won.lev", "Levels\\older.lev"}));
  ASSERT_NE(loaded.Find("Levels\\just_won.lev", false), nullptr);
  EXPECT_EQ(loaded.Find("Levels\\just_won.lev", false)->bestScore, 4);
}

}  // namespace
