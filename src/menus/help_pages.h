// The 32 help pages and the rules for popping them up the first time a level needs them.
#pragma once

#include <array>

class Puzzle;

constexpr int kHelpPageCount = 32;
// Fixed pages: basic controls (every puzzle level), the world map, par unlocked, and the two
// viewer-only pages (closing words and welcome) that count as seen from the start.
constexpr int kControlsPage = 0;
// Undo's depth, Ctrl+R and the assists; offered with the controls page, under it.
constexpr int kMoreControlsPage = 27;
constexpr int kMapPage = 25;
constexpr int kParUnlockedPage = 26;
constexpr int kClosingPage = 30;
constexpr int kWelcomePage = 31;
// Pages of items follow the tile pages: item i has page kItemPageBase + i.
constexpr int kItemPageBase = 20;

// Which controls the pages name: the desktop's keys, mouse and pad, or the console's stick and
// lettered buttons.
enum class ControlSet { Desktop, Console };
#if PEBBLESKIP_CONSOLE_RELAUNCH
constexpr ControlSet kBuildControls = ControlSet::Console;
#else
constexpr ControlSet kBuildControls = ControlSet::Desktop;
#endif

// Page texts of this build's controls, null where there is no page. A text is "heading|body" or
// a body alone (heading "Info:"); in a body every double space is a line break.
extern const std::array<const char*, kHelpPageCount>& helpPages;
// A page's text for either set of controls (null for no page or an index outside 0..31).
const char* HelpPageText(int index, ControlSet set);

// Opens the page as a message box on top of the menu stack and marks it seen. onlyIfNew:
// only when not seen yet (what the game always asks); otherwise only a page already seen.
// The two lift types share one page. False, with nothing opened, when the page is skipped.
bool ShowHelpPage(int index, bool onlyIfNew);

// The pages a puzzle level needs: one per new tile type and item found scanning the cells
// column by column, then the basic-controls page on top, so it is read first.
void OfferLevelHelpPages(const Puzzle& level);
// The world map's page. The game checks the par unlock (which may open its own page) first.
void OfferMapHelpPage();
