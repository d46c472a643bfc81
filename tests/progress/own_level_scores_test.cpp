// The best scores of shared levels: kept by code, only improved, damaged lines skipped, failed writes losing nothing.
#include <gtest/gtest.h>

#include "progress/own_level_scores.h"
#include "support/in_memory_files.h"

namespace {

TEST(OwnLevelScores, KeepsTheBestScoreOfEachLevel) {
  InMemoryFiles files;
  OwnLevelScores scores(files);
  EXPECT_EQ(scores.Best("BAAA"), 0);
  EXPECT_EQ(scores.Record("BAAA", 12), FileStatus::kOk);
  EXPECT_EQ(scores.Record("Bxyz-_", 7), FileStatus::kOk);
  EXPECT_EQ(scores.Record("BAAA", 15), FileStatus::kOk);  // worse: kept as it was
  EXPECT_EQ(scores.Record("BAAA", 9), FileStatus::kOk);
  EXPECT_EQ(files.Text(kOwnLevelScoresFile), "9 BAAA\n7 Bxyz-_\n");
  // Another reader of the same files sees them.
  OwnLevelScores again(files);
  EXPECT_EQ(again.Best("BAAA"), 9);
  EXPECT_EQ(again.Best("Bxyz-_"), 7);
}

TEST(OwnLevelScores, DamagedLinesAreSkippedAndTheRestKept) {
  InMemoryFiles files;
  files.Put(kOwnLevelScoresFile,
            "5 Bgood\n"
            "x Bbad\n"
            "0 Bzero\n"
            "1234567 Btoolong\n"
            "8 Bwith space\n"
            " 3 Blead\n"
            "4 B!\n"
            "6\n"
            "\n"
            "3 Bgood\n"  // the lower of two lines for one code
            "2 Bend");
  OwnLevelScores scores(files);
  EXPECT_EQ(scores.Best("Bgood"), 3);
  EXPECT_EQ(scores.Best("Bend"), 2);
  for (const char* code : {"Bbad", "Bzero", "Btoolong", "Bwith", "Blead", "B!"})
    EXPECT_EQ(scores.Best(code), 0) << code;
}

TEST(OwnLevelScores, AFailedWriteLeavesTheOldFile) {
  InMemoryFiles files;
  OwnLevelScores scores(files);
  ASSERT_EQ(scores.Record("Bone", 10), FileStatus::kOk);
  files.failWrites = true;
  EXPECT_NE(scores.Record("Bone", 4), FileStatus::kOk);
  EXPECT_EQ(files.Text(kOwnLevelScoresFile), "10 Bone\n");
  EXPECT_EQ(files.files.count("level-scores.txt.new"), 0u);
}

}  // namespace
