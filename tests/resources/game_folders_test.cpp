// Paths inside the data and save folders.
#include <gtest/gtest.h>

#include <string>

#include "resources/game_folders.h"

namespace {

// Checks how a folder and a file name become one path, first through JoinPath itself, then through
// DataPath and SavePath, which use the folders set last. Those folders outlive a test, so the
// second test has to put them back.
TEST(GameFoldersTest, JoinPath) {
  struct Case {
    const char* folder;
    const char* name;
    const char* path;
  };
  // A folder that already ends in a slash gets no second one: "/" and "save1.dat" give
  // "/save1.dat".
  const Case cases[] = {
      {"", "levels.dat", "levels.dat"},
      {"", "graphics/font.dat", "graphics/font.dat"},
      {"/usr/share/games/pebbleskip", "levels.dat", "/usr/share/games/pebbleskip/levels.dat"},
      {"/usr/share/games/pebbleskip/", "graphics/font.dat", "/usr/share/games/pebbleskip/graphics/font.dat"},
      {"relative", "save1.dat", "relative/save1.dat"},
      {"/", "save1.dat", "/save1.dat"},
  };
  for (const Case& c : cases) EXPECT_EQ(JoinPath(c.folder, c.name), c.path) << c.folder << " + " << c.name;
}

TEST(GameFoldersTest, DataAndSavePathsFollowTheirFolders) {
  SetDataFolder("/data");
  SetSaveFolder("/home/p/.local/share/pebbleskip");
  EXPECT_EQ(DataPath("levels.dat"), "/data/levels.dat");
  EXPECT_EQ(SavePath("save1.dat"), "/home/p/.local/share/pebbleskip/save1.dat");
  EXPECT_TRUE(HasSaveFolder());
  SetNoSaveFolder();
  EXPECT_FALSE(HasSaveFolder());
  EXPECT_EQ(SavePath("save1.dat"), "");
  EXPECT_EQ(DataPath("levels.dat"), "/data/levels.dat");
  // Back to the working directory, as every other test expects.
  SetDataFolder("");
  // Setting a folder also undoes SetNoSaveFolder, so HasSaveFolder is true again.
  SetSaveFolder("");
  EXPECT_TRUE(HasSaveFolder());
  EXPECT_EQ(DataPath("levels.dat"), "levels.dat");
  EXPECT_EQ(SavePath("save1.dat"), "save1.dat");
}

}  // namespace
