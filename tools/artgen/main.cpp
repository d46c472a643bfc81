// artgen: draws every picture of the game from the sources in tools/artgen and content/art.
#include <cstdio>
#include <cstring>
#include <string>

#include "app_icon.h"
#include "backdrops.h"
#include "font_sheet.h"
#include "palette.h"
#include "picture.h"
#include "pim_sheet.h"
#include "preview.h"
#include "resources/text_typeface.h"
#include "tile_sheet.h"

namespace {

// Runs the whole art build as one command: options are parsed, the palette is loaded, the pictures
// are drawn in memory, and they are then written as game files, as a preview sheet, or both. The
// palette has to come first because Pal ends the process on an unknown name. Tile, Pim and font
// pictures are drawn once and reused by the title, the sample scenes and the preview. The exit
// code is 0 on success, 1 when loading, drawing or writing fails, and 2 for bad arguments.
void Usage() {
  std::fprintf(stderr,
               "usage: artgen [--out DIR] [--archive levels.dat] [--content DIR] [--font FILE] [--preview OUT.png] "
               "[--icons DIR]\n"
               "  --out DIR       write the pictures into DIR (default: graphics)\n"
               "  --archive FILE  the level archive whose world map the map picture fits\n"
               "                  (default: levels.dat beside DIR, or in the current directory)\n"
               "  --content DIR   the art sources (palette.txt)\n"
               "  --font FILE     the font the text is rendered from (default: the credited typeface)\n"
               "  --preview PNG   lay every sheet out with its index numbers for review\n"
               "  --icons DIR     write the desktop icon at each size into DIR/<N>x<N>/apps/\n");
}

bool Write(const Picture& p, const std::string& path) {
  if (WritePicture(p, path)) return true;
  std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir, archive, preview, icons;
  std::string content = PEBBLESKIP_ART_DIR;
  std::string font = kTextTypefaceFile;
  for (int i = 1; i < argc; ++i) {
    // An option in last place has no value, so it matches no branch below and ends in the usage
    // text like an unknown option.
    const bool hasValue = i + 1 < argc;
    if (!std::strcmp(argv[i], "--out") && hasValue)
      outDir = argv[++i];
    else if (!std::strcmp(argv[i], "--archive") && hasValue)
      archive = argv[++i];
    else if (!std::strcmp(argv[i], "--content") && hasValue)
      content = argv[++i];
    else if (!std::strcmp(argv[i], "--font") && hasValue)
      font = argv[++i];
    else if (!std::strcmp(argv[i], "--preview") && hasValue)
      preview = argv[++i];
    else if (!std::strcmp(argv[i], "--icons") && hasValue)
      icons = argv[++i];
    else {
      Usage();
      return 2;
    }
  }
  // With only a preview or the icons asked for, no game pictures are written.
  if (outDir.empty() && preview.empty() && icons.empty()) outDir = "graphics";
  if (!LoadPalette(content + "/palette.txt")) {
    std::fprintf(stderr, "artgen: cannot read %s/palette.txt\n", content.c_str());
    return 1;
  }
  // Icons can be combined with the other outputs; when they are the only request, the run ends
  // here before the sheets, the font and the level archive are touched.
  if (!icons.empty()) {
    if (!WriteAppIcons(icons)) return 1;
    if (outDir.empty() && preview.empty()) return 0;
  }

  const TileSheets sheets = DrawTileSheets();
  const Picture pim = DrawPimSheet();
  FontSheet fontSheet;
  // The preview needs this sheet too, since its titles and cell numbers are drawn with these
  // glyphs, so a font failure stops a run that only wants the preview.
  if (!DrawFontSheet(font, &fontSheet)) return 1;
  const Picture gradient = DrawGradient();
  const Picture title = DrawTitle(sheets, pim, font);
  // The game keeps levels.dat beside its graphics directory.
  if (archive.empty()) archive = outDir.empty() ? "levels.dat" : outDir + "/../levels.dat";
  // The map pictures and the sample map must share this layout, or the markers would not sit on
  // the drawn land.
  const MapLayout layout = LoadMapLayout(archive);
  const MapPictures map = DrawWorldMap(layout);
  const Picture icon = DrawIcon();

  if (!outDir.empty()) {
    const std::string d = outDir + "/";
    // The && chain stops at the first failed write, so Write reports one path; files written
    // before it stay on disk.
    bool ok = Write(fontSheet.picture, d + "font.dat") && Write(gradient, d + "gradient.dat") &&
              Write(map.sea, d + "map.dat") && Write(map.top, d + "map_top.dat") &&
              Write(sheets.tiles, d + "tiles.dat") && Write(sheets.reflect, d + "tiles_reflect.dat") &&
              Write(pim, d + "pim.dat") && Write(title, d + "title.dat");
    if (ok && !WriteBmp(icon, d + "icon.bmp")) {
      std::fprintf(stderr, "artgen: cannot write %sicon.bmp\n", d.c_str());
      ok = false;
    }
    if (!ok) return 1;
  }
  if (!preview.empty()) {
    // Each icon pixel becomes a 4x4 block: columns 0 to 3 read icon column 0, and column 127 reads
    // column 31.
    Picture bigIcon(128, 128);
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x) bigIcon.Set(x, y, icon.At(x / 4, y / 4));
    const Picture level = ComposeSampleLevel(sheets, pim, gradient);
    const Picture mapScreen = ComposeSampleMap(sheets, layout, map);
    // Items hold pointers to pictures, so bigIcon, level and mapScreen must live until
    // WritePreview returns. The numbers are cell width, cell height, columns and first index; a
    // zero width means no grid. Pim's cells are 160 high to hold a frame and its reflection, so
    // pose 1, facing 2 is numbered 8.
    const std::vector<PreviewItem> items = {
        {"a sample level, drawn as the game draws one", &level, 0, 0, 0, 0},
        {"the world map's first screen, with markers of every kind", &mapScreen, 0, 0, 0, 0},
        {"tiles.dat", &sheets.tiles, 64, 64, 10, 0},
        {"tiles_reflect.dat", &sheets.reflect, 64, 64, 10, 0},
        {"pim.dat (facings 0-5, poses 0-4 with reflections)", &pim, 64, 160, 6, 0},
        {"font.dat", &fontSheet.picture, 0, 0, 0, 0},
        {"gradient.dat", &gradient, 0, 0, 0, 0},
        {"title.dat", &title, 0, 0, 0, 0},
        {layout.fromArchive ? "map.dat (fitted to the world map)" : "map.dat (default layout)", &map.sea, 0, 0, 0, 0},
        {"map_top.dat", &map.top, 0, 0, 0, 0},
        {"icon.bmp (x4)", &bigIcon, 0, 0, 0, 0},
    };
    if (!WritePreview(items, fontSheet, preview)) {
      std::fprintf(stderr, "artgen: cannot write %s\n", preview.c_str());
      return 1;
    }
  }
  return 0;
}
