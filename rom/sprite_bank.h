#pragma once
// The in-memory sprites: one record per sprite, holding its pixels and its own palette. A
// fresh record has no size, a blank grid and a black palette.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "rom/rom_layout.h"
#include "rom/sprite_catalogue.h"
#include "rom/sprite_list.h"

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

// Sixteen colours, components 0..248 in steps of 8; colour 0 is black. Every sprite record
// holds one, so a byte a component.
struct Palette16 {
    std::array<std::uint8_t, 16> red{};
    std::array<std::uint8_t, 16> green{};
    std::array<std::uint8_t, 16> blue{};

    // 24-bit RGB value of colour k: red in bits 0..7, green in 8..15, blue in 16..23.
    std::uint32_t color(int k) const {
        return static_cast<std::uint32_t>(red[k]) | static_cast<std::uint32_t>(green[k]) << 8 |
               static_cast<std::uint32_t>(blue[k]) << 16;
    }

    bool operator==(const Palette16&) const = default;
};

struct SpriteData;
struct SpriteRecord;

// The sprites of the open image, one record each, in the image's own numbering.
using SpriteBank = std::vector<SpriteRecord>;

// One sprite. A load leaves its pixels as the file's tile bytes, decoded when something first
// asks for them; they are then kept at the sprite's own size, and the whole 64 x 80 grid that
// the editing works on is made when it is first asked for, and from then on holds the pixels,
// also those an edit left outside the sprite's area, until the next load. They are read with
// pixels() (the grid), pixel() and encode() (without making it; encode() of a sprite not yet
// decoded copies its bytes), and changed only through edit_pixels(), which marks the sprite as
// edited; a load alone writes them unmarked. A copy of a record holds its own pixels.
struct SpriteRecord {
    std::int32_t rom_offset = 0;  // in the file
    std::int32_t width_tiles = 0;
    std::int32_t height_tiles = 0;
    std::int32_t palette_number = 0;  // of its palette in the palette table
    Palette16 palette;
    // Set by edit_pixels, cleared when the sprite is loaded or saved: only a marked sprite can
    // differ from what the file held.
    bool edited = false;

    SpriteRecord() = default;
    SpriteRecord(const SpriteRecord& other);
    SpriteRecord& operator=(const SpriteRecord& other);
    SpriteRecord(SpriteRecord&&) noexcept = default;
    SpriteRecord& operator=(SpriteRecord&&) noexcept = default;

    int width() const { return 8 * width_tiles; }    // sprite area, in pixels
    int height() const { return 8 * height_tiles; }

    // The whole grid: the sprite area, and outside it 0 or what edits left there.
    const PixelGrid& pixels() const;
    PixelGrid& edit_pixels() {
        edited = true;
        pixels();
        return *grid_;
    }
    // Pixel (x, y) of the sprite area.
    std::uint8_t pixel(int x, int y) const;
    // The sprite area as the sprite's tile bytes.
    void encode(std::span<std::uint8_t> bytes) const;

private:
    // A load puts the file's pictures in place and clears the marks itself.
    friend void load_sprites(const SpriteData& data, SpriteBank& bank);
    friend void decode_all(SpriteBank& bank);

    bool decoded() const { return bytes_ == nullptr; }
    // The area from bytes_ into area_, which then holds it.
    void decode_area() const;

    int area_width_ = 0;   // of the area in pixels: the sprite's at the last load
    int area_height_ = 0;
    // The area's tile bytes as the last load read them, until decoded; then null.
    mutable const std::uint8_t* bytes_ = nullptr;
    mutable std::vector<std::uint8_t> area_;  // the area decoded, row by row
    mutable std::unique_ptr<PixelGrid> grid_;
};

// Decodes every sprite the bank still holds as the load's bytes, so that it no longer reads
// them: before those bytes change or go.
void decode_all(SpriteBank& bank);

// One record for each sprite of `list`, with its place, size and palette number; the pixels
// and palettes of records already there are untouched.
void fill_from_list(SpriteBank& bank, const SpriteList& list);
// The same for the built-in catalogue, each offset as it lies in an image of `layout`.
void fill_from_catalogue(SpriteBank& bank, RomLayout layout);

}  // namespace vornik
