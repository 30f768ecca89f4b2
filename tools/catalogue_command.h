#pragma once
// vornik-tool catalogue ROM: the sprites of an image as the editor numbers them.

#include <string>

#include "tools/standard_output.h"

namespace vornik {

// The list the image follows, with a first line that says which; 0, or 2 when the image
// cannot be read.
int list_image_sprites(const std::string& rom_path, StandardOutput& out);
// The image's sprite groups, one a line: id, name, size in pixels, palette, and the sprite
// each pointer names ("m" after it where drawn mirrored); an image numbered by the built-in
// catalogue has none, which the first line says. 0, or 2 when the image cannot be read.
int list_image_groups(const std::string& rom_path, StandardOutput& out);

}  // namespace vornik
