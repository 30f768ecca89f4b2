#pragma once
// vornik-tool import: sprite pictures, as export writes them, back into an image.

#include <string>

#include "tools/standard_output.h"

namespace vornik {

// Checks every DIR/NNNN.png against its sprite, then, unless `dry_run`, writes the sprites
// they change into the image and syncs it; prints a summary line. Returns the exit status: 0,
// or 2 after saying on standard error what went wrong, and then the image is as it was.
int import_sprites(const std::string& rom_path, const std::string& dir, bool dry_run, StandardOutput& out);

}  // namespace vornik
