#pragma once
// Before vornik-tool reads an image: a save to it that the editor was stopped in is finished
// first, and what became of it is said on standard error.

#include <string>

namespace vornik {

// 0, or 2 after saying why the image cannot be used.
int recover_for_reading(const std::string& rom_path);

}  // namespace vornik
