// The ending's line tables. The contributors' names are this project's own.
#include "menus/credit_lines.h"

#include <cstddef>

#include "resources/text_typeface.h"

namespace {

// An entry line, '>' and a name, built at compile time so the credits print the very name the
// art generator's font comes from.
template <std::size_t N>
struct EntryLine {
  // N already counts the name's closing zero, so one more char is enough for the '>': a
  // three-letter name has N = 4 and takes 5 chars.
  char text[N + 1];
};

// Shifts the name up by one place to make room for the '>'. The loop runs over all N chars, so the
// closing zero is copied as well.
template <std::size_t N>
constexpr EntryLine<N> MakeEntryLine(const char (&name)[N]) {
  EntryLine<N> line{};
  line.text[0] = '>';
  for (std::size_t i = 0; i < N; i++) line.text[i + 1] = name[i];
  return line;
}

// The table below keeps a pointer into this object, so it has to live as long as the program; a
// temporary would leave that pointer dangling.
constexpr auto kTypefaceEntry = MakeEntryLine(kTextTypefaceName);

}  // namespace

// The numbers on the left are only comments; the position in the list is what counts. After adding
// or removing a line, change kCreditLineCount too: with too few lines the table ends in null
// pointers, which DrawLine would read. Keep the first 21 lines together as the congratulations,
// because the second ending swaps out exactly those.
const char* const creditLines[kCreditLineCount] = {
    /*  0 */ " Very Well Done! ",
    /*  1 */ "",
    /*  2 */ "",
    /*  3 */ "",
    /*  4 */ "",
    /*  5 */ "",
    /*  6 */ "",
    /*  7 */ "",
    /*  8 */ "",
    /*  9 */ "*15,4",
    /* 10 */ "",
    /* 11 */ "",
    /* 12 */ "All Levels Cleared!",
    /* 13 */ "",
    /* 14 */ "",
    /* 15 */ "*5,7",
    /* 16 */ "",
    /* 17 */ "",
    /* 18 */ "Not a single green hexagon is left unbroken.",
    /* 19 */ "",
    /* 20 */ "Truly, you are a master of pebbleskipping!",
    /* 21 */ "",
    /* 22 */ "",
    /* 23 */ "*9,10",
    /* 24 */ "",
    /* 25 */ "",
    /* 26 */ "",
    /* 27 */ "Credits",
    /* 28 */ "",
    /* 29 */ "",
    /* 30 */ "",
    /* 31 */ "<Design & Direction:",
    /* 32 */ ">Pebbleskip team",
    /* 33 */ "",
    /* 34 */ "",
    /* 35 */ "<Programming:",
    /* 36 */ ">Pebbleskip team",
    /* 37 */ "",
    /* 38 */ "",
    /* 39 */ "<Graphics:",
    /* 40 */ ">The Pebbleskip art tools",
    /* 41 */ "",
    /* 42 */ "",
    /* 43 */ "<Thanks to:",
    /* 44 */ ">Everyone who played along",
    /* 45 */ "",
    /* 46 */ "",
    /* 47 */ "<GP2X:",
    /* 48 */ ">Pebbleskip team",
    /* 49 */ "",
    /* 50 */ "",
    /* 51 */ "<Tools and libraries used:",
    /* 52 */ "",
    /* 53 */ ">SDL 1.2, sdl12-compat, SDL2",
    /* 54 */ ">SDL_mixer, libogg, libvorbis",
    /* 55 */ ">FreeType, zlib, libpng",
    /* 56 */ ">GCC, Clang, CMake, Emscripten",
    /* 57 */ ">vorbis-tools, GoogleTest, libFuzzer",
    /* 58 */ ">our levtool, levelgen, artgen, sfxgen",
    /* 59 */ "<Fonts used:",
    /* 60 */ "",
    /* 61 */ kTypefaceEntry.text,
    /* 62 */ "",
    /* 63 */ "",
    /* 64 */ "",
    /* 65 */ "",
    /* 66 */ "*12,14",
    /* 67 */ "",
    /* 68 */ "",
    /* 69 */ "Thanks for playing!",
};

// Has to fill its 21 places exactly, blank lines included, so that the credits that follow keep
// their position on the screen.
const char* const secondEndingLines[kSecondEndingLineCount] = {
    /*  0 */ " Absolutely Amazing! ",
    /*  1 */ "",
    /*  2 */ "",
    /*  3 */ "",
    /*  4 */ "",
    /*  5 */ "",
    /*  6 */ "",
    /*  7 */ "",
    /*  8 */ "*15,4",
    /*  9 */ "",
    /* 10 */ "",
    /* 11 */ "All Levels Mastered!!",
    /* 12 */ "",
    /* 13 */ "",
    /* 14 */ "*5,7",
    /* 15 */ "",
    /* 16 */ "",
    /* 17 */ "You crushed every last green hexagon with",
    /* 18 */ "breathtaking efficiency!",
    /* 19 */ "",
    /* 20 */ "You truly are a grand master of pebbleskipping!",
};

const char* EndingLine(int i, bool secondEnding) {
  if (i < 0 || i >= kCreditLineCount) return "";
  if (secondEnding && i < kSecondEndingLineCount) return secondEndingLines[i];
  return creditLines[i];
}
