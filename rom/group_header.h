#pragma once
// A sprite group's header as the game stores it: 9 bytes, then the group's 16-bit sprite
// pointers into the bank the header names.
//   0  height in tiles         4-7  collision box
//   1  width in tiles x 16     8    the bank of the graphics
//   2  size code               9..  the pointers, low byte first
//   3  attribute byte: bits 1-3 the palette, the other bits the game's

#include <array>
#include <cstdint>

namespace vornik {

inline constexpr std::uint32_t kGroupHeaderBytes = 9;
inline constexpr std::uint32_t kPointerBytes = 2;

struct SpriteSize {
    int width_tiles;
    int height_tiles;
};
// The sprite size each size code stands for; codes 0 and 1 are both 16 x 16.
inline constexpr std::array<SpriteSize, 17> kSizeCodes = {{
    {2, 2}, {2, 2}, {3, 2}, {4, 2}, {6, 2}, {2, 3}, {3, 3}, {2, 4}, {4, 4},
    {6, 4}, {3, 5}, {2, 6}, {4, 6}, {6, 6}, {8, 6}, {8, 8}, {8, 10},
}};

// Whether the header's size code agrees with its height and width bytes.
constexpr bool size_code_agrees(std::uint8_t code, std::uint8_t height_byte, std::uint8_t width_byte) {
    if (code >= kSizeCodes.size() || (width_byte & 0x0F) != 0) return false;
    return kSizeCodes[code].width_tiles == width_byte >> 4 && kSizeCodes[code].height_tiles == height_byte;
}

constexpr int attribute_palette(std::uint8_t attribute) { return attribute >> 1 & 7; }

// A pointer word: the graphics lie at (word & 0xFFF0) in the header's bank; bit 0 has the game
// draw them mirrored left to right; bit 1 is a flag of the game's.
inline constexpr std::uint16_t kMirroredBit = 1;
constexpr std::uint16_t graphics_address(std::uint16_t word) { return word & 0xFFF0; }

}  // namespace vornik
