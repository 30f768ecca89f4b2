#pragma once
// A picture dropped on the editor or pasted from another program, made ready to float in the
// current sprite: cut at the sprite's edge, and only the pixels inside it matched to the
// sprite's palette.

#include <string>

#include "formats/png_picture.h"
#include "rom/sprite_bank.h"

namespace vornik {

struct DroppedPicture {
    PixelGrid pixels;  // columns 0..width-1 of rows 0..height-1 hold the colour indices
    int width = 0;
    int height = 0;
    // Empty on success; otherwise what is wrong, beginning with the picture's name.
    std::string error;

    explicit operator bool() const { return error.empty(); }
};

DroppedPicture read_dropped_picture(const std::string& path, const SpriteRecord& sprite);
// The same for a picture already read; `name` begins the error.
DroppedPicture fit_dropped_picture(const PngPicture& picture, const SpriteRecord& sprite, const std::string& name);

}  // namespace vornik
