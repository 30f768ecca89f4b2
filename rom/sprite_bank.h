#pragma once
// The in-memory sprites: one record per catalogue entry, holding its decoded pixels and
// its own palette. A freshly made bank is all zero: no sizes, blank grids, black palettes.

#include <array>
#include <cstdint>
#include <type_traits>

#include "rom/rom_layout.h"
#include "rom/sprite_catalogue.h"

namespace vornik {

// 64 columns by 80 rows, one colour index (low four bits) per byte, row stride 64.
struct PixelGrid {
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 80;
    static constexpr int kSize = kWidth * kHeight;

    std::array<std::uint8_t, kSize> bytes{};

    std::uint8_t& at(int x, int y) { return bytes[static_cast<std::size_t>(y * kWidth + x)]; }
    std::uint8_t at(int x, int y) const { return bytes[static_cast<std::size_t>(y * kWidth + x)]; }
    void clear() { bytes.fill(0); }

    bool operator==(const PixelGrid&) const = default;
};

// Sixteen colours, components 0..248 in steps of 8; colour 0 is black.
struct Palette16 {
    std::array<std::int32_t, 16> red{};
    std::array<std::int32_t, 16> green{};
    std::array<std::int32_t, 16> blue{};

    // 24-bit RGB value of colour k: red in bits 0..7, green in 8..15, blue in 16..23.
    std::uint32_t color(int k) const {
        return static_cast<std::uint32_t>(red[k]) | static_cast<std::uint32_t>(green[k]) << 8 |
               static_cast<std::uint32_t>(blue[k]) << 16;
    }

    bool operator==(const Palette16&) const = default;
};

struct SpriteData;
struct SpriteRecord;

// About 6 MB: the application owns one for the whole run; tests make their own on the heap.
using SpriteBank = std::array<SpriteRecord, kSpriteCount>;

// One sprite. Its pixels are read with pixels() and changed only through edit_pixels(), which
// marks the sprite as edited; a load alone writes them unmarked.
struct SpriteRecord {
    std::int32_t rom_offset = 0;  // in the file: the catalogue's offset moved by the image's layout
    std::int32_t width_tiles = 0;
    std::int32_t height_tiles = 0;
    std::int32_t palette_slot = 0;
    Palette16 palette;
    // Set by edit_pixels, cleared when the sprite is loaded or saved: only a marked sprite can
    // differ from what the file held.
    bool edited = false;
    // Set when a save clears `edited`, cleared by a load. A grid that neither mark flags is 0
    // outside the sprite's area, as the last load left it, so the next load need only write
    // the area.
    bool saved_since_load = false;

    int width() const { return 8 * width_tiles; }    // sprite area, in pixels
    int height() const { return 8 * height_tiles; }

    const PixelGrid& pixels() const { return pixels_; }
    PixelGrid& edit_pixels() {
        edited = true;
        return pixels_;
    }

private:
    // A load puts the file's pictures in place and clears the marks itself.
    friend void load_sprites(const SpriteData& data, SpriteBank& bank);

    PixelGrid pixels_;
};

// The document takes calloc'd memory as its bank without running a constructor: a record must
// copy and end as plain bytes, and all-zero bytes must be the empty record.
static_assert(std::is_trivially_copyable_v<SpriteRecord> && std::is_trivially_destructible_v<SpriteRecord>);

// Copies the catalogue's four columns into every record, each offset as it lies in an image
// of `layout`; grids and palettes are untouched.
void fill_from_catalogue(SpriteBank& bank, RomLayout layout);

}  // namespace vornik
