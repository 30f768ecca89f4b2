#pragma once
// The sprite surface, where the painting tools draw. It holds colour indices, not colours,
// plus one value for the canvas grey outside the sprite area, so reading it back gives every
// pixel the tool did not touch exactly the index it had.

#include <cstdint>

#include "gfx/surface.h"
#include "rom/sprite_bank.h"

namespace vornik {

// The canvas grey on the surface; no colour index equals it, and it reads back as 0.
inline constexpr std::uint8_t kSurfaceGrey = 16;

// The sprite's area shows its indices, the rest of the 64 x 80 surface the grey. Sprite -1
// paints all grey and reads no record.
void paint_sprite(Surface& surface, const SpriteBank& bank, int sprite);

// All 64 x 80 bytes of the grid as indices, also outside any sprite area.
void paint_grid(Surface& surface, const PixelGrid& grid);

// Rewrites all 5120 bytes of the sprite's grid from the surface; the grey becomes 0.
void read_back_sprite(const Surface& surface, SpriteBank& bank, int sprite);

}  // namespace vornik
