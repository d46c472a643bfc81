// The player's own level files: which names they may have, and saves that never lose the last one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/own_level_files.h"
#include "support/in_memory_files.h"

namespace {

TEST(OwnLevelFiles, Names) {
  const struct {
    const char* name;
    bool ok;
  } cases[] = {
      {"line", true},
      {"My level 2", true},
      {"a-b_c", true},
      {"", false},
      {" lead", false},
      {"trail ", false},
      {"../up", false},
      {"a/b", false},
      {"dot.lev", false},
      {"back\\slash", false},
      {"colon:", false},
      {"x", true},
      {"0123456789012345678901234567890123456789", true},
      {"01234567890123456789012345678901234567890", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsOwnLevelName(c.name), c.ok);
    EXPECT_EQ(OwnLevelPath(c.name), c.ok ? std::string("levels/") + c.name + ".lev" : std::string());
  }
}

TEST(OwnLevelFiles, SaveWritesBesideThenReplaces) {
  InMemoryFiles files;
  const std::vector<uint8_t> first{'4', 1, 2}, second{'4', 3, 4, 5};
  ASSERT_EQ(SaveOwnLevel(files, "line", first), FileStatus::kOk);
  EXPECT_EQ(files.files["levels/line.lev"], first);
  ASSERT_EQ(SaveOwnLevel(files, "line", second), FileStatus::kOk);
  EXPECT_EQ(files.files["levels/line.lev"], second);
  EXPECT_EQ(files.files.count("levels/line.lev.new"), 0u);
  EXPECT_EQ(files.files.size(), 1u);
}

// A write torn by a full disk or a failed rename keeps the last save and leaves no new file.
TEST(OwnLevelFiles, FailedSaveKeepsTheLastOne) {
  const std::vector<uint8_t> old{'4', 1, 2}, fresh{'4', 9, 9, 9, 9};
  for (const bool renames : {false, true}) {
    SCOPED_TRACE(renames ? "rename fails" : "write fails");
    InMemoryFiles files;
    files.files["levels/line.lev"] = old;
    files.failWrites = !renames;
    files.failRenames = renames;
    EXPECT_EQ(SaveOwnLevel(files, "line", fresh), renames ? files.renameFailure : files.writeFailure);
    EXPECT_EQ(files.files["levels/line.lev"], old);
    EXPECT_EQ(files.files.count("levels/line.lev.new"), 0u);
  }
  InMemoryFiles files;
  EXPECT_NE(SaveOwnLevel(files, "../up", fresh), FileStatus::kOk);
  EXPECT_TRUE(files.files.empty());
}

// The code lies beside the level as one line; a draft's save takes an old code away.
TEST(OwnLevelFiles, CodeBesideTheLevel) {
  InMemoryFiles files;
  EXPECT_EQ(OwnLevelCodePath("line"), "levels/line.code");
  EXPECT_EQ(OwnLevelCodePath("../up"), "");
  ASSERT_EQ(SaveOwnLevelCode(files, "line", "AbC-_1"), FileStatus::kOk);
  EXPECT_EQ(files.files["levels/line.code"], (std::vector<uint8_t>{'A', 'b', 'C', '-', '_', '1', '\n'}));
  EXPECT_EQ(files.files.count("levels/line.code.new"), 0u);
  ASSERT_EQ(SaveOwnLevelCode(files, "line", ""), FileStatus::kOk);
  EXPECT_EQ(files.files.count("levels/line.code"), 0u);
  EXPECT_NE(SaveOwnLevelCode(files, "../up", "AbC"), FileStatus::kOk);
  EXPECT_TRUE(files.files.empty());
}

}  // namespace
