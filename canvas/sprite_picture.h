#pragma once
// A sprite at its real size in its own palette, centred on black: the preview beside the
// canvas and the picker's thumbnails.

#include "canvas/rgb_image.h"
#include "rom/sprite_bank.h"

namespace vornik {

// Fills the whole picture black, then puts the record's sprite area in the middle, its
// top-left at half the picture's size less half the sprite's. No record leaves it black.
void compose_sprite_picture(RgbImage& picture, const SpriteRecord* record);
// Rows first_row..end_row-1 of the record's sprite area put anew where the whole picture puts
// them, from its grid, which it makes if there is none: for the sprite on the canvas, which
// has one, where only those rows changed.
void put_sprite_rows(RgbImage& picture, const SpriteRecord& record, int first_row, int end_row);

}  // namespace vornik
