#pragma once
// vornik-tool catalogue ROM: the sprites of an image as the editor numbers them.

#include <string>

#include "tools/standard_output.h"

namespace vornik {

// The list the image follows, with a first line that says which; 0, or 2 when the image
// cannot be read.
int list_image_sprites(const std::string& rom_path, StandardOutput& out);

}  // namespace vornik
