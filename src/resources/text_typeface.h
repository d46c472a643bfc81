// The typeface the game's font picture is drawn from: the art generator renders it, the credits name it.
#pragma once

// Family and style as the font file itself names them (FreeType's "family style"), so a test
// can hold the file to the name the credits print.
inline constexpr char kTextTypefaceName[] = "DejaVu Sans Bold";
// Where Debian's fonts-dejavu-core package puts that face; the art generator's default font.
inline constexpr char kTextTypefaceFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
