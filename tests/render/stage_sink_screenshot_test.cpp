// The game's stage sink over the timeline, the splash seen only inside the window, and PNG output.
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "render/build_render.h"
#include "render/disintegrate_render.h"
#include "render/explosion_render.h"
#include "render/item_collect_render.h"
#include "render/player_render.h"
#include "render/screenshot.h"
#include "render/tile_rotate_render.h"
#include "render/timeline_stage_sink.h"
#include "resources/game_folders.h"
#include "synthetic_sheets.h"

// Follows stages from the game's calls to what is stored and drawn. TimelineStageSink turns an Add
// call into a stage object on the cell's tile or item list, the player list or the sink list, and
// its queries read the same timeline back. The splash test then draws such a timeline, where a
// stage acts only if its cell is in the window. The rest writes the back surface as PNG, under a
// given name or the next free number. The failed-screen hook and the save folder outlive a test,
// so tests that change them put them back.
TEST(TimelineStageSinkTest, EachStageLandsOnItsListWithItsFields) {
  Timeline timeline;
  TimelineStageSink sink(timeline);
  const HexPos cell{4, 6};
  sink.AddTileRender(Boat, cell, kBoatCarriesPim + 2, 1.0);
  // Two times follow the beam mask 6: first the beam's own time, 1.4, then the stage's start,
  // 1.25.
  sink.AddBeamRender(Ice, cell, 6, 1.4, 1.25);
  sink.AddTileRotateRender(Spinner, cell, SouthWest, 1, 1.5);
  sink.AddBuildRender(cell, -1, 1, 1, 1, 1.75);
  sink.AddDisintegrateRender(cell, 1, 0, 2.0);
  sink.AddExplosionRender(cell, 1, 1, 2.25);
  sink.AddItemRender(JumpPickup, 1, cell, 0.5);
  sink.AddItemCollectRender(JumpPickup, cell, 0.75);
  // The flag picks between the cell's two lists: false for tiles, true for items.
  StageList& tiles = timeline.ListFor(cell, false);
  StageList& items = timeline.ListFor(cell, true);
  // ASSERT both counts, since the stages are fetched by index below.
  ASSERT_EQ(tiles.count, 6);
  ASSERT_EQ(items.count, 2);

  // The lists hand out base pointers, so the cast also proves which class the sink created.
  // Indexes follow the order of the Add calls.
  auto* boat = dynamic_cast<TileRender*>(tiles.StageAtIndex(0));
  ASSERT_NE(boat, nullptr);
  EXPECT_EQ(boat->type, Boat);
  EXPECT_EQ(boat->variant, kBoatCarriesPim + 2);
  EXPECT_EQ(boat->pos, cell);
  auto* beam = dynamic_cast<TileRender*>(tiles.StageAtIndex(1));
  ASSERT_NE(beam, nullptr);
  EXPECT_EQ(beam->variant, 6);
  EXPECT_EQ(beam->beamTime, 1.4);
  EXPECT_EQ(tiles.StartTimeAt(1), 1.25);
  auto* rotate = dynamic_cast<TileRotateRender*>(tiles.StageAtIndex(2));
  ASSERT_NE(rotate, nullptr);
  EXPECT_EQ(rotate->dir, SouthWest);
  // The fourth argument, 1, means a tile that arrives and does not carry Pim.
  EXPECT_TRUE(rotate->Arriving());
  EXPECT_FALSE(rotate->CarriesPim());
  auto* build = dynamic_cast<BuildRender*>(tiles.StageAtIndex(3));
  ASSERT_NE(build, nullptr);
  EXPECT_EQ(build->dir, -1);
  EXPECT_TRUE(build->wall && build->reverse && build->blue);
  auto* crumble = dynamic_cast<DisintegrateRender*>(tiles.StageAtIndex(4));
  ASSERT_NE(crumble, nullptr);
  EXPECT_EQ(crumble->pos, cell);
  EXPECT_TRUE(crumble->fromWall && !crumble->leavesTile);
  auto* splash = dynamic_cast<ExplosionRender*>(tiles.StageAtIndex(5));
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->power, 1);
  EXPECT_EQ(splash->mode, 1);
  auto* item = dynamic_cast<ItemRender*>(items.StageAtIndex(0));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->item, JumpPickup);
  EXPECT_EQ(item->noShadow, 1);
  EXPECT_NE(dynamic_cast<ItemCollectRender*>(items.StageAtIndex(1)), nullptr);

  // Stages for cells beside the grid go to the sink list.
  sink.AddTileRender(Floor, {-1, 3}, 0, 1.0);
  EXPECT_EQ(timeline.sinkList.count, 1);
}

TEST(TimelineStageSinkTest, PlayerStagesFacingBeamMasksAndRewind) {
  Timeline timeline;
  TimelineStageSink sink(timeline);
  EXPECT_EQ(sink.LastPlayerFacing(), South);
  PlayerStage hop;
  hop.facing = NorthWest;
  hop.fromPos = {5, 5};
  hop.toPos = {4, 5};
  hop.fromHeight = 1;
  hop.gait = 2;
  hop.duration = 0.25;
  hop.dead = true;
  sink.AddPlayerRender(hop, 3.0);
  // Time -1 lies before the stage's start at 3.0, yet the list still answers with its first stage.
  auto* stage = dynamic_cast<PlayerRender*>(timeline.playerList.StageAt(-1.0));
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->fromPos, hop.fromPos);
  EXPECT_EQ(stage->toPos, hop.toPos);
  EXPECT_EQ(stage->fromHeight, 1);
  // Never set on the hop, so this is the default of PlayerStage.
  EXPECT_EQ(stage->toHeight, 0);
  EXPECT_EQ(stage->gait, 2);
  EXPECT_EQ(stage->duration, 0.25);
  EXPECT_TRUE(stage->dead);
  EXPECT_EQ(sink.LastPlayerFacing(), NorthWest);  // even though it starts in the future

  const HexPos cell{2, 2};
  // An untouched cell answers -1 for its end time and 0 for its beam mask.
  EXPECT_EQ(sink.TileListEndTime(cell), -1.0);
  EXPECT_EQ(sink.TileVariantAt(cell, 1.0), 0);
  sink.AddTileRender(Empty, cell, 0, 0.0);
  sink.AddBeamRender(Empty, cell, 1, 0.7, 0.5);
  // The end time is the start of the last stage; the beam's 0.7 does not count.
  EXPECT_EQ(sink.TileListEndTime(cell), 0.5);
  EXPECT_EQ(sink.TileVariantAt(cell, 0.2), 0);
  // The last stage stays in force however late the question, so 10.5 still finds the beam from
  // 0.5.
  EXPECT_EQ(sink.TileVariantAt(cell, 10.5), 1);
  // Changes the stage in force at that time, in place: mask 1 widened by 4 reads 5. The stage at
  // 0.0 keeps its 0.
  sink.WidenTileVariantAt(cell, 10.5, 4);
  EXPECT_EQ(sink.TileVariantAt(cell, 10.5), 5);
  EXPECT_EQ(sink.TileVariantAt(cell, 0.2), 0);
  sink.AddBuildRender(cell, 1, 0, 0, 0, 2.0);
  sink.WidenTileVariantAt(cell, 10.5, 2);  // a builder stage has no beams: nothing happens
  EXPECT_EQ(sink.TileVariantAt(cell, 10.5), 0);

  // Cuts stages that start at the given time as well as later ones. The beam at 0.5, the builder
  // at 2.0 and the hop at 3.0 go, which leaves the tile at 0.0 and the default facing South.
  sink.Rewind(0.5);
  EXPECT_EQ(sink.TileListEndTime(cell), 0.0);
  EXPECT_EQ(sink.LastPlayerFacing(), South);

  // Static, so that the lambda can write to it without a capture.
  static HexPos refreshed{-1, -1};
  sink.RefreshLevelMarker(cell);  // no world map installed: nothing to do
  sink.refreshLevelMarker = [](HexPos p) { refreshed = p; };
  sink.RefreshLevelMarker(cell);
  EXPECT_EQ(refreshed, cell);
}

namespace {
int failedScreens = 0;
}

class SplashInWindow : public SyntheticSheets {};

TEST_F(SplashInWindow, FailedScreenOpensOnlyWhileTheCellIsDrawn) {
  failedScreens = 0;
  openFailedScreen = [] { ++failedScreens; };
  Timeline timeline;
  TimelineStageSink sink(timeline);
  sink.AddExplosionRender({5, 5}, 0, 1, 0.0);
  // Cell column 25 is at x 25 * 46 = 1150, well outside a window 640 wide.
  sink.AddExplosionRender({25, 5}, 0, 1, 0.0);  // right of the window at scroll 0
  struct Step {
    double t;
    int opened;
  } steps[] = {{1.0, 0}, {2.5, 0}, {2.6, 1}, {2.7, 1}, {5.0, 1}};
  for (const Step& s : steps) {
    timeline.DrawTimeline(s.t, true);
    // Both passes run for each step, as in a real frame, and together they may open the screen
    // just once.
    timeline.DrawTimeline(s.t, false);
    EXPECT_EQ(failedScreens, s.opened) << s.t;
  }
  // The scroll is now 690, so the far splash stands at 1150 - 690 = 460. Its time passed long ago,
  // but it opens its screen only on being drawn.
  scrollX = 46 * 15;  // the far splash comes into view: it opens its screen too, once
  scrollY = 300;
  timeline.DrawTimeline(6.0, false);
  timeline.DrawTimeline(6.1, false);
  EXPECT_EQ(failedScreens, 2);
  openFailedScreen = nullptr;
}

namespace {
// The first byte is widened to unsigned before the shift, because a value of 128 or more moved up
// 24 bits would overflow a signed int. Needs four readable bytes.
uint32_t BigEndian32(const unsigned char* p) { return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }
}  // namespace

TEST_F(SplashInWindow, ScreenshotIsAPngOfTheBackSurface) {
  // Covers x 10 to 12 and y 20 to 21, so (12, 21) below is its last pixel and (13, 21) the first
  // one outside.
  SDL_Rect r{10, 20, 3, 2};
  SDL_FillRect(backSurface, &r, SDL_MapRGB(backSurface->format, 200, 100, 50));
  const char* path = "render_screenshot_test.png";
  ASSERT_TRUE(SaveScreenshot(path));
  FILE* f = std::fopen(path, "rb");
  ASSERT_NE(f, nullptr);
  std::vector<unsigned char> file(4 << 20);
  file.resize(std::fread(file.data(), 1, file.size(), f));
  std::fclose(f);
  std::remove(path);
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 8 bytes of signature plus 25 for the whole IHDR chunk. The fixed offsets below rely on it.
  ASSERT_GT(file.size(), 8u + 25u);
  EXPECT_TRUE(std::equal(signature, signature + 8, file.begin()));
  // The chunk type sits behind the signature and a 4-byte length, at 8 + 4 = 12. Width and height
  // follow at 16 and 20.
  EXPECT_EQ(std::string(file.begin() + 12, file.begin() + 16), "IHDR");
  EXPECT_EQ(BigEndian32(&file[16]), 640u);
  EXPECT_EQ(BigEndian32(&file[20]), 480u);
  // Gather the data chunks, checking every CRC, and inflate the picture.
  std::vector<unsigned char> packed;
  size_t at = 8;
  bool ended = false;
  // A chunk takes 12 bytes besides its data: length, type and CRC.
  while (at + 12 <= file.size()) {
    const uint32_t length = BigEndian32(&file[at]);
    // Must come before the reads below, which trust the length to stay inside the file.
    ASSERT_LE(at + 12 + length, file.size());
    const std::string type(file.begin() + at + 4, file.begin() + at + 8);
    // The CRC covers the type and the data but not the length, hence 4 + length bytes from at + 4.
    EXPECT_EQ(crc32(0, &file[at + 4], 4 + length), BigEndian32(&file[at + 8 + length])) << type;
    // IDAT chunks are pieces of one zlib stream, so they are joined before inflating.
    if (type == "IDAT") packed.insert(packed.end(), file.begin() + at + 8, file.begin() + at + 8 + length);
    if (type == "IEND") ended = true;
    at += 12 + length;
  }
  EXPECT_TRUE(ended);
  // A row is one filter byte and 640 * 3 colour bytes, 1921 in all.
  std::vector<unsigned char> raw(480 * (1 + 640 * 3));
  uLongf rawSize = raw.size();
  ASSERT_EQ(uncompress(raw.data(), &rawSize, packed.data(), packed.size()), Z_OK);
  ASSERT_EQ(rawSize, raw.size());
  // Steps over the row's filter byte. Reading the colours directly works only while rows are
  // stored with filter 0.
  auto pixel = [&](int x, int y) { return &raw[y * (1 + 640 * 3) + 1 + 3 * x]; };
  EXPECT_EQ(pixel(10, 20)[0], 200);
  EXPECT_EQ(pixel(12, 21)[1], 100);
  EXPECT_EQ(pixel(12, 21)[2], 50);
  EXPECT_EQ(pixel(13, 21)[0], 0);
  EXPECT_FALSE(SaveSurfacePng(nullptr, path));
  EXPECT_FALSE(SaveScreenshot("no_such_directory/shot.png"));
}

// F9's picture goes to the first name nothing is under: a link planted there (dangling, or to a
// file of the player's) is never written through, and a file there is never replaced.
TEST_F(SplashInWindow, NumberedScreenshotsNeverWriteThroughALink) {
  // An array, not a pointer to a literal, because mkdtemp writes the final name into it.
  char folder[] = "/tmp/pebbleskip_shots_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string dir = folder;
  const std::string savedFolder = SaveFolder();
  SetSaveFolder(dir);
  // A dangling link: target.png does not exist. A plain existence check that follows links would
  // take this name for free.
  ASSERT_EQ(symlink((dir + "/target.png").c_str(), (dir + "/screenshot000.png").c_str()), 0);
  FILE* mine = std::fopen((dir + "/mine.txt").c_str(), "wb");
  ASSERT_NE(mine, nullptr);
  std::fputs("the player's", mine);
  std::fclose(mine);
  ASSERT_EQ(symlink((dir + "/mine.txt").c_str(), (dir + "/screenshot001.png").c_str()), 0);
  FILE* taken = std::fopen((dir + "/screenshot002.png").c_str(), "wb");
  ASSERT_NE(taken, nullptr);
  std::fclose(taken);

  // 000 and 001 are links and 002 is a file, so 003 is the first free name. The next call finds
  // 003 taken by this picture and moves on to 004.
  EXPECT_EQ(SaveNextScreenshot(backSurface), "screenshot003.png");
  EXPECT_EQ(SaveNextScreenshot(backSurface), "screenshot004.png");
  struct stat info;
  EXPECT_NE(lstat((dir + "/target.png").c_str(), &info), 0) << "nothing created at the link's target";
  ASSERT_EQ(stat((dir + "/mine.txt").c_str(), &info), 0);
  // "the player's" is 12 characters.
  EXPECT_EQ(info.st_size, 12) << "the linked file is untouched";
  ASSERT_EQ(stat((dir + "/screenshot002.png").c_str(), &info), 0);
  EXPECT_EQ(info.st_size, 0);
  // lstat does not follow links, so this shows that the name itself is a regular file.
  ASSERT_EQ(lstat((dir + "/screenshot003.png").c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_GT(info.st_size, 100);
  // No save folder: nothing.
  SetNoSaveFolder();
  EXPECT_EQ(SaveNextScreenshot(backSurface), "");

  // rmdir removes only an empty folder, so the files go first. For a link, remove takes away the
  // link and not what it points to.
  for (const char* name : {"screenshot000.png", "screenshot001.png", "screenshot002.png", "screenshot003.png",
                           "screenshot004.png", "mine.txt"})
    std::remove((dir + "/" + name).c_str());
  rmdir(folder);
  SetSaveFolder(savedFolder);
}
