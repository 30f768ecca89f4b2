#pragma once
// The word the user gets right after opening an image whose size is not the game's: one that
// ends before the sprite data do, or one larger than the original game, which another tool
// may have rearranged.

#include <cstdint>
#include <optional>
#include <string>

#include "rom/rom_layout.h"

namespace vornik {

// The game's cartridge data, header not counted.
inline constexpr std::uint64_t kOriginalGameBytes = 3 * 1024 * 1024;

// Nothing for an image whose own sprite table is followed, or of `size` bytes that holds all
// the catalogue's sprite data and no more than the original game; otherwise what to tell
// about the file at `path`.
std::optional<std::string> image_size_notice(const std::string& path, std::uint64_t size, RomLayout layout,
                                             bool table_followed);

}  // namespace vornik
