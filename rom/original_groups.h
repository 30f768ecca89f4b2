#pragma once
// The original game's 464 overworld sprite groups, as its own pointer table and headers give
// them, compiled in from rom/data/sprite-groups.tsv. Offsets are those of an image without the
// copier header.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace vornik {

struct OriginalGroup {
    int id;
    std::string_view name;
    std::uint32_t header_offset;
    std::uint8_t height_tiles;
    std::uint8_t width_byte;  // the width in tiles times 16
    std::uint8_t size_code;
    std::uint8_t attribute;
    std::array<std::uint8_t, 4> hitbox;
    std::uint8_t bank;  // of the graphics, as the console addresses it
    std::span<const std::uint16_t> pointers;
};

inline constexpr int kOriginalGroupCount = 464;

// In id order: entry i has id i.
std::span<const OriginalGroup> original_groups();

// The group with `id`, or none.
inline const OriginalGroup* original_group(int id) {
    return id >= 0 && id < kOriginalGroupCount ? &original_groups()[static_cast<std::size_t>(id)] : nullptr;
}

}  // namespace vornik
