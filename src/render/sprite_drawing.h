// The drawing primitives of the scene: tile sprites with their cut, Pim frames, the fade cover.
#pragma once

// Draws sprite (sheet, index) for a cell whose anchor is world pixel (wx, wy). cut -1 draws it
// whole; otherwise the sprite is drawn sunk cut pixels into a hexagonal hole.
void DrawSprite(bool reflectionSheet, int index, int wx, int wy, int cut);
// A tile sprite of the main sheet drawn whole but see-through: alpha 0..255 of its own pixels
// over what is behind it, inside a solid outline of its edge pixels, lightened.
void DrawSpriteSeeThrough(int index, int wx, int wy, int alpha);
// Draws Pim's frame for facing column and pose at anchor (wx, wy), lifted by height pixels.
void DrawPim(bool reflected, int column, int pose, int wx, int wy, int height);
// Covers the screen with a seeded lattice of sprite 69, thinning with t (strength +1 clears,
// -1 grows, 0 draws every cell).
void DrawFadePattern(double t, int strength, unsigned seed);
// Pixels of the lift platform's travel at t seconds into the movement into tileType.
int LiftOffset(double t, int tileType);

// Called with the arguments of every DrawSprite before it draws; null in the game. Tests use it
// to count sprites that land on the same pixels.
using SpriteDrawObserver = void (*)(bool reflectionSheet, int index, int wx, int wy, int cut);
extern SpriteDrawObserver spriteDrawObserver;
