#pragma once
// vornik-tool export: every sprite of an image as an indexed PNG.

#include <string>

namespace vornik {

// Writes DIR/NNNN.png for each sprite, its pixel values the colour indices and its palette
// the sprite's own. Opens the image read-only. Returns the exit status: 0, or 2 after saying
// on standard error what went wrong.
int export_sprites(const std::string& rom_path, const std::string& dir, bool force);

}  // namespace vornik
