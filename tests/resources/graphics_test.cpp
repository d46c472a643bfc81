// Loading the eight pictures from graphics/: surfaces, the tables computed from them, and freeing.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resources/font.h"
#include "resources/graphics.h"
#include "resources/image_writer.h"
#include "resources/sprite_sheet.h"
#include "surface_helpers.h"

namespace {

// Writes eight small pictures, loads them with LoadGraphics and checks the global surfaces, the
// glyph and sprite tables computed from them, their release and the fatal exit on a bad file. The
// picture names are relative, so the fixture makes a fresh temporary directory the working
// directory before it writes anything. kFiles ties each name to its surface and size, and its
// order is the load order that the tests look for in the file_open log.
constexpr uint32_t kKey = 0x1F2787;

// Holds the address of the global pointer, not the surface, so one constant table can be read
// before a load, after it and after freeing.
struct PictureFile {
  const char* name;
  SDL_Surface** surface;
  int width, height;
};

// Sizes differ, except for the two tile sheets, so a picture that landed in the wrong surface
// shows up. The 640 by 448 sheets hold 10 by 7 cells of 64 pixels.
const PictureFile kFiles[] = {
    {"graphics/font.dat", &fontSurface, 40, 25},     {"graphics/gradient.dat", &gradientSurface, 3, 4},
    {"graphics/map.dat", &mapSurface, 5, 6},         {"graphics/map_top.dat", &mapTopSurface, 7, 8},
    {"graphics/tiles.dat", &tilesSurface, 640, 448}, {"graphics/tiles_reflect.dat", &tilesReflectSurface, 640, 448},
    {"graphics/pim.dat", &pimSurface, 9, 10},        {"graphics/title.dat", &titleSurface, 11, 12},
};

// A picture of the key colour with one block of ink.
bool WritePicture(const char* path, int width, int height, int inkX, int inkY, int inkW, int inkH) {
  std::vector<uint32_t> pixels(size_t(width) * size_t(height), kKey);
  // The bounds clip the block at the right and bottom edges; a block of 0 by 0 leaves the key
  // colour everywhere.
  for (int y = inkY; y < inkY + inkH && y < height; ++y) {
    for (int x = inkX; x < inkX + inkW && x < width; ++x) pixels[size_t(y) * width + x] = 0xFFFFFF;
  }
  return WriteImageFile(path, width, height, pixels.data());
}

// Runs each test inside a fresh directory holding graphics/, and returns to the old one after.
class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureVideoMode();
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    oldDir = here;
    char dirTemplate[] = "/tmp/pebbleskip_graphics_XXXXXX";
    ASSERT_NE(mkdtemp(dirTemplate), nullptr);
    dir = dirTemplate;
    // Must come before the mkdir and the picture writes, which would otherwise land in the
    // directory the tests were started from.
    ASSERT_EQ(chdir(dir.c_str()), 0);
    ASSERT_EQ(mkdir("graphics", 0755), 0);
    SetUpFiles();
  }
  // Font: one glyph '!' 4 wide and 6 high; tiles: cell 3 holds a 5x7 block at (2, 9).
  void SetUpFiles() {
    for (const PictureFile& file : kFiles) {
      const std::string name = file.name;
      const bool isFont = name == "graphics/font.dat";
      const bool isTiles = name == "graphics/tiles.dat";
      // Cell 3 starts at x = 192, so its ink covers x 194 to 198 and y 9 to 15. Pictures other
      // than font and tiles get no ink.
      ASSERT_TRUE(WritePicture(file.name, file.width, file.height,
                               isFont    ? 0
                               : isTiles ? 3 * 64 + 2
                                         : 0,
                               isFont    ? 0
                               : isTiles ? 9
                                         : 0,
                               isFont    ? 4
                               : isTiles ? 5
                                         : 0,
                               isFont    ? 6
                               : isTiles ? 7
                                         : 0));
    }
  }
  // rmdir removes only empty directories, so the order is files, then graphics, then the temporary
  // directory once the process has left it.
  void TearDown() override {
    FreeGraphics();
    for (const PictureFile& file : kFiles) std::remove(file.name);
    rmdir("graphics");
    EXPECT_EQ(chdir(oldDir.c_str()), 0);
    rmdir(dir.c_str());
  }
  std::string oldDir, dir;
};

TEST_F(GraphicsTest, LoadsAllPicturesOnceComputesTablesAndFreesThem) {
  testing::internal::CaptureStdout();
  LoadGraphics();
  const std::string log = testing::internal::GetCapturedStdout();
  size_t at = 0;
  for (const PictureFile& file : kFiles) {
    SCOPED_TRACE(file.name);
    ASSERT_NE(*file.surface, nullptr);
    EXPECT_EQ((*file.surface)->w, file.width);
    EXPECT_EQ((*file.surface)->h, file.height);
    // Each search starts where the last one matched, so a picture opened too early is not found.
    const size_t found = log.find(std::string("file_open( \"") + file.name + "\", \"rb\" )", at);
    EXPECT_NE(found, std::string::npos) << "pictures load in their fixed order";
    at = found;
  }
  EXPECT_EQ(glyphRect[int('!')].w, 4);
  EXPECT_EQ(glyphRect[int('!')].h, 6);
  EXPECT_EQ(spriteRect[3].x, 3 * 64 + 2);
  EXPECT_EQ(spriteRect[3].w, 5);
  EXPECT_EQ(spriteOffset[3].dy, 9);
  // SDL_QUERY reads the cursor state without changing it; 0 means that loading has hidden the
  // cursor.
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), 0);

  // A second load replaces the pictures but keeps the tables of the first.
  ASSERT_TRUE(WritePicture("graphics/tiles.dat", 640, 448, 3 * 64, 0, 64, 64));
  testing::internal::CaptureStdout();
  LoadGraphics();
  testing::internal::GetCapturedStdout();
  // The new cell 3 is solid, so a fresh scan would give a width of 64 here.
  EXPECT_EQ(spriteRect[3].w, 5);

  FreeGraphics();
  for (const PictureFile& file : kFiles) EXPECT_EQ(*file.surface, nullptr) << file.name;
  // TearDown frees once more after this, so repeated calls have to be harmless.
  FreeGraphics();  // nothing left to free
}

// The game's way: the title's two pictures at once, the other six checked in the same order
// and decoded by PrepareAllPictures (and only once); the sprite tables are there then.
TEST_F(GraphicsTest, TheTitleFirstLoadDecodesTheOthersWhenAsked) {
  testing::internal::CaptureStdout();
  LoadGraphics(PictureLoad::kTitleFirst);
  const std::string log = testing::internal::GetCapturedStdout();
  size_t at = 0;
  for (const PictureFile& file : kFiles) {
    SCOPED_TRACE(file.name);
    // Compares the addresses of the global pointers, which tell the pictures apart even while six
    // surfaces are still null.
    const bool title = file.surface == &fontSurface || file.surface == &titleSurface;
    EXPECT_EQ(*file.surface != nullptr, title);
    const size_t found = log.find(std::string("file_open( \"") + file.name + "\", \"rb\" )", at);
    EXPECT_NE(found, std::string::npos) << "every picture is opened at once, in the fixed order";
    at = found;
  }
  // The glyph table is needed with the title and so is ready already; the sprite table is checked
  // only after PrepareAllPictures.
  EXPECT_EQ(glyphRect['!'].w, 4);
  SDL_Surface* const title = titleSurface;
  testing::internal::CaptureStdout();
  PrepareAllPictures();
  const std::string later = testing::internal::GetCapturedStdout();
  for (const PictureFile& file : kFiles) {
    SCOPED_TRACE(file.name);
    ASSERT_NE(*file.surface, nullptr);
    EXPECT_EQ((*file.surface)->w, file.width);
    EXPECT_EQ((*file.surface)->h, file.height);
    const bool opened = later.find(std::string("file_open( \"") + file.name + "\"") != std::string::npos;
    // The six postponed pictures are opened a second time to be decoded, while font and title must
    // not be read again.
    EXPECT_EQ(opened, file.surface != &fontSurface && file.surface != &titleSurface);
  }
  EXPECT_EQ(titleSurface, title);
  EXPECT_EQ(spriteRect[3].w, 5);
  EXPECT_EQ(spriteOffset[3].dy, 9);
  SDL_Surface* const map = mapSurface;
  testing::internal::CaptureStdout();
  PrepareAllPictures();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "once decoded, nothing more is read";
  EXPECT_EQ(mapSurface, map);
}

using GraphicsDeathTest = GraphicsTest;

// GoogleTest runs suites whose names end in DeathTest before the others, and the alias gives the
// same fixture such a name.
TEST_F(GraphicsDeathTest, AMissingOrDamagedPictureIsFatalAtOnce) {
  // In both loads: the pictures decoded after the title too are checked at once.
  struct Case {
    const char* name;
    bool noSides;      // the file is there, its sides read 0 by 0
    const char* line;  // what the game says before "Fatal error"
  };
  const Case cases[] = {
      {"graphics/pim.dat", false, "^pebbleskip: graphics/pim.dat: cannot open the picture \\(file not found\\)\n"},
      {"graphics/map_top.dat", false,
       "^pebbleskip: graphics/map_top.dat: cannot open the picture \\(file not found\\)\n"},
      {"graphics/map.dat", true,
       "^pebbleskip: graphics/map.dat: not a picture of this game \\(damaged, or too large\\)\n"}};
  for (const Case& c : cases) {
    for (PictureLoad load : {PictureLoad::kAll, PictureLoad::kTitleFirst}) {
      SCOPED_TRACE(c.name);
      // Restores all eight files, since the round before removed or damaged one of them.
      SetUpFiles();
      std::remove(c.name);
      if (c.noSides) {
        FILE* file = std::fopen(c.name, "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite("\0\0\0\0", 1, 4, file);
        std::fclose(file);
      }
      // The statement runs in a child process, so its exit and the redirected stdout leave this
      // one alone. Only stderr is matched, and code 99 keeps a failed redirect apart from the
      // expected 1.
      EXPECT_EXIT(
          {
            if (!std::freopen("/dev/null", "w", stdout)) std::_Exit(99);
            LoadGraphics(load);
          },
          ::testing::ExitedWithCode(1), std::string(c.line) + "Fatal error\n$");
    }
  }
}

}  // namespace
