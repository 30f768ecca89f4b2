#pragma once
// A pixel of the sprite's grid, by column and row; either may lie off the sprite area.

namespace vornik {

struct SpritePoint {
    int column;
    int row;
};

}  // namespace vornik
