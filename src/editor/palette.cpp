// The editor's palette: every tile kind, item and Pim's start, named as the help pages name them.
#include "editor/palette.h"

using Kind = PaletteEntry::Kind;

// The array's size comes from kTileTypeCount + 3, not from this list. An entry too many does not
// compile, but one too few leaves a zeroed entry at the end with a null name, so a new tile type
// needs its line here too.
const PaletteEntry kPalette[kPaletteSize] = {
    {Kind::Tile, Empty, "Water"},
    {Kind::Tile, Floor, "Floor"},
    {Kind::Tile, Green, "Green tile"},
    {Kind::Tile, GreenWall, "Green wall"},
    {Kind::Tile, Trampoline, "Trampoline"},
    {Kind::Tile, Spinner, "Spinner"},
    {Kind::Tile, RaisedFloor, "Raised floor"},
    {Kind::Tile, Blue, "Blue tile"},
    {Kind::Tile, BlueWall, "Blue wall"},
    {Kind::Tile, Laser, "Laser tile"},
    {Kind::Tile, Ice, "Ice"},
    {Kind::Tile, ToughBlue, "Tough blue tile"},
    {Kind::Tile, Builder, "Builder"},
    {Kind::Tile, Inverter, "Inverter"},
    {Kind::Tile, Boat, "Boat"},
    {Kind::Tile, LiftDown, "Lift (down)"},
    {Kind::Tile, LiftUp, "Lift (up)"},
    {Kind::Item, AntiIce, "Anti-ice pickup"},
    {Kind::Item, JumpPickup, "Jump pickup"},
    {Kind::Start, 0, "Pim's start"},
};
