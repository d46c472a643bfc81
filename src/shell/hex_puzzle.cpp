// The game state's construction, level loading and level set-up, and its registration.
#include "shell/hex_puzzle.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "audio/sound_player.h"
#include "menus/fader.h"
#include "menus/help_pages.h"
#include "menus/menu.h"
#include "menus/title_menu.h"
#include "menus/win_lose_screen.h"
#include "progress/level_info.h"
#include "progress/level_par.h"
#include "progress/save_slots.h"
#include "puzzle/level_file.h"
#include "puzzle/level_view.h"
#include "puzzle/share_code.h"
#include "render/explosion_render.h"
#include "render/fade_render.h"
#include "render/item_render.h"
#include "render/player_render.h"
#include "render/projection.h"
#include "render/scroll_render.h"
#include "render/tile_render.h"
#include "resources/fatal_reason.h"
#include "resources/file_access.h"
#include "resources/game_folders.h"
#include "resources/graphics.h"
#include "shell/hex_puzzle_flags.h"
#include "shell/hex_puzzle_input.h"
#include "shell/shell.h"
#include "shell/state_maker.h"

// The game state, bound to F1, supplies the first state.
static StateMaker<HexPuzzle> hexPuzzleMaker(SDLK_F1, true);

namespace {

// The world map rebuilds a marker whose level name changed; the sink's hook is a plain function,
// so it reaches the game through the instance alive now (null between games in tests).
HexPuzzle* markerHost = nullptr;

// How a cell of the level being played looks to a tall sprite in front of it; nothing on the
// world map, whose ground is its picture.
int CellLookOfHost(HexPos cell) {
  const HexPuzzle* game = markerHost;
  if (game == nullptr || mapMode) return 0;
  return LookOfCell(*game, cell);
}

void RefreshMarkerOfHost(HexPos pos) {
  if (markerHost != nullptr) markerHost->worldMap.PlaceMarker(pos);
}

}  // namespace

HexPuzzle::HexPuzzle()
    : worldMap(
          *this, timeline, progress, [this](const char* name) { return LevelPar(name); },
          [this](const char* name) { return LoadLevel(name); }),
      timelineSink(timeline) {
  SetStageSink(&timelineSink);
  markerHost = this;
  cellLook = CellLookOfHost;
  timelineSink.refreshLevelMarker = RefreshMarkerOfHost;
  timelineSink.tileAt = [this](HexPos p) { return GetTile(p); };
  // The splash of a lost character opens the menus' level-failed screen.
  openFailedScreen = OpenLevelFailedScreen;

  SDL_WM_SetCaption("Pebbleskip", nullptr);
  timeNow = 0.0;

  const std::string archivePath = DataPath("levels.dat");
  FileStatus status = FileStatus::kIoError;
  FILE* file = file_open(archivePath.c_str(), "rb", &status);
  if (file == nullptr) FailBecause("%s: cannot open the levels (%s)", archivePath.c_str(), FileStatusText(status));
  archive.Load(file, archivePath.c_str());
  std::fclose(file);

  LoadGraphics(picturesAfterTitle ? PictureLoad::kTitleFirst : PictureLoad::kAll);

  LeaveMapMode();
  worldMap.levelInfo = nullptr;
  par = 0;
  auxValue = 5;
  ClearLevel();

  LoadProgress(progress);
  EnterWorld();
}

HexPuzzle::~HexPuzzle() {
  FreeGraphics();
  if (markerHost == this) {
    markerHost = nullptr;
    cellLook = nullptr;
  }
  timelineSink.refreshLevelMarker = nullptr;
  // The timeline and the sink go before the Puzzle base; leave the rules pointing at nothing.
  SetStageSink(nullptr);
}

bool HexPuzzle::Open(const char* name) { return LoadLevel(name); }

void HexPuzzle::Activated() {}

bool HexPuzzle::IsWorldMap() const { return mapMode; }

bool HexPuzzle::LoadLevel(const char* name) {
  if (name == nullptr) return false;
  // A name that does not fit currentLevelName is refused rather than cut, so a cut name can
  // never load (or record progress for) a different level.
  if (strnlen(name, kLevelNameSize) >= static_cast<size_t>(kLevelNameSize)) return false;
  // The caller may pass currentLevelName itself (a restart); work on a copy.
  const std::string levelName(name);

  const bool own = levelName == kOwnLevelName && !ownLevelFile.empty();
  // An own level's par is its maker's proven best, shown from the start; no slot records it.
  parActive = own;
  const LevelRecord* record = own ? nullptr : progress.Find(levelName.c_str(), true);
  if (progress.parUnlocked != 0 && record != nullptr && record->IsCompleted()) parActive = true;

  const unsigned char* entry = own ? nullptr : archive.Find(levelName.c_str());
  if (entry == nullptr && !own) return false;

  // A restart keeps what the advice has proven about this level.
  if (levelName != currentLevelName) levelAdvice.Forget();
  restartsOfLevel = levelName == currentLevelName ? restartsOfLevel + 1 : 0;
  std::memcpy(currentLevelName, levelName.c_str(), levelName.size() + 1);
  worldMap.ShowLevelInfoFor(currentLevelName);

  if (own) {
    ReadLevelFromMemory(*this, ownLevelFile.data(), ownLevelFile.size());
  } else {
    BeginArchiveRead(entry);
    ReadWriteLevel(*this, nullptr, false);
    EndArchiveRead();
  }
  // Once the map has been read and scanned, its figures are cached in the slot and saved.
  if (mapMode) worldMap.RecordMapProgress();
  return true;
}

void HexPuzzle::PlayOwnLevel(const std::vector<uint8_t>& file, const std::string& title) {
  // Any version is played as the version 4 file the writer makes of it, cells where the file
  // stores them, so the level has one share code whatever file it came from.
  Puzzle reader;
  ReadLevelFromMemory(reader, file.data(), file.size(), false);
  ownLevelFile = WriteLevelToMemory(reader);
  ShareCodeError error;
  ownLevelCode = EncodeShareCode(ownLevelFile, &error);
  ownLevelTitle = title;
  // What the advice knew was of another level, though under the same name.
  levelAdvice.Forget();
  while (topMenu != nullptr) CloseTopMenu();
  LoadLevel(kOwnLevelName);
}

bool HexPuzzle::PlayingOwnLevel() const { return std::strcmp(currentLevelName, kOwnLevelName) == 0; }

void HexPuzzle::SetUpLevel() {
  hintShown = false;
  // mapMode still describes the previous level here, so leaving the map drops its highlight.
  worldMap.HighlightCell(HexPos{-1, -1}, currentLevelName);
  LeaveMapMode();
  Puzzle::SetUpLevel();
  winShown = 0;
  TakeLevelTitle();

  // The old level's last stages may play on under the fade-out, but its sounds end with it:
  // those still to come and those still sounding.
  timeline.sounds.Rewind(timeNow);
  Sounds().CutLevelSounds();
  ScheduleTransition();
  timeline.Rewind(timeNow);
  timeline.CompactAll();
  ScheduleScene();
  ScheduleView();
  if (timeNow != 0.0) timeNow -= 0.5;
}

// The banner's one-line title: the map's title with its line breaks as single spaces. The map
// itself, and levels the title table does not know, show no banner.
void HexPuzzle::TakeLevelTitle() {
  levelTitle.clear();
  levelTitleAge = 0.0;
  if (std::strcmp(currentLevelName, worldMapName) == 0) return;
  if (PlayingOwnLevel()) {
    levelTitle = ownLevelTitle;
    return;
  }
  const LevelInfoEntry* info = GetLevelInfo(currentLevelName, nullptr, 0);
  if (info == nullptr || info == &noNameInfoEntry || info->path[0] == '\0') return;
  for (const char* c = info->title; *c; ++c) {
    if (*c == ' ' && (levelTitle.empty() || levelTitle.back() == ' ')) continue;
    levelTitle += *c;
  }
  while (!levelTitle.empty() && levelTitle.back() == ' ') levelTitle.pop_back();
}

// Before a game is chosen the title menu covers the level; otherwise a level already showing
// fades out first and everything new is scheduled half a second later.
void HexPuzzle::ScheduleTransition() {
  if (saveFileName[0] == '\0' && !PlayingOwnLevel()) {
    new TitleMenu();
    new Fader(1, Fader::NoAction, 1.0);
  } else if (fadeState == 0 && timeNow != 0.0) {
    timeline.NextEffectList().AddStage(new FadeRender(-1), timeNow);
    timeNow += 0.5;
  }
}

// Every cell's item and tile, and the player, as stages at timeNow. The world map's ground is
// its picture, so its tiles are drawn as nothing and no player is shown there.
void HexPuzzle::ScheduleScene() {
  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y) {
      const HexPos p{x, y};
      timeline.ListFor(p, true).AddStage(new ItemRender(GetItem(p), GetTile(p) == Empty, p), timeNow);
    }
  }
  worldMap.ScanMap();
  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y) {
      const HexPos p{x, y};
      timeline.ListFor(p, false).AddStage(new TileRender(mapMode ? Empty : GetTile(p), p, 0), timeNow);
    }
  }
  if (mapMode) {
    timeline.playerList.AddStage(new PlayerRender(-100, -100, 0, true), timeNow);
  } else {
    timeline.playerList.AddStage(new PlayerRender(playerPos.x, playerPos.y, IsRaised(playerPos) ? 1 : 0, dead),
                                 timeNow);
  }
}

// The scroll to the new level's view (the map reopens where it was left) and the fade-in.
void HexPuzzle::ScheduleView() {
  LevelView view = ComputeLevelView(*this, mapMode);
  if (mapMode) {
    mapHomeScrollX = view.scrollX;
    mapHomeScrollY = view.scrollY;
    view = ResolveMapView(view, savedMapScrollX);
  }
  timeline.NextEffectList().AddStage(new ScrollRender(view.scrollX, view.scrollY, mapMode), timeNow);
  timeline.NextEffectList().AddStage(new FadeRender(1), timeNow);
}

void HexPuzzle::EnterWorld() {
  std::function<void()> after;
  if (PlayingOwnLevel()) after.swap(afterOwnLevel);
  worldMap.EnterWorld();
  if (after) after();
}

int HexPuzzle::LevelPar(const char* name) const { return ::LevelPar(name, currentLevelName, par, archive); }

void HexPuzzle::CheckHints() {
  if (std::strcmp(currentLevelName, worldMapName) != 0) {
    OfferLevelHelpPages(*this);
  } else {
    worldMap.CheckParUnlock([] { ShowHelpPage(kParUnlockedPage, true); });
    OfferMapHelpPage();
  }
  hintShown = true;
}
