/*
 * Expands a run-length table into per-sprite arrays while compiling, so a program pays nothing at
 * start-up and a wrong table fails the build. build() first writes sizes and slots run by run,
 * then makes each offset from the one before it plus that sprite's bytes, adding a skip where
 * kGaps names the index. The assertions at the end check the totals, the last offset and chosen
 * sprites. An edit to a run therefore moves every later sprite, and the constants here must agree
 * with it.
 */
#pragma once
// The built-in table of the game's 1144 overworld sprites: where each lies in a headered
// image, its size in 8 x 8 tiles and its palette slot. Built at compile time from the run
// table below and the offset rule, so that the numbers cannot drift from their source.

#include <array>
#include <cstdint>

namespace vornik {

inline constexpr int kSpriteCount = 1144;
// Offsets count the copier header, so an image of another layout needs them converted, as
// catalogue_list does with file_offset.
inline constexpr std::uint32_t kSpriteDataStart = 0x110200;
inline constexpr std::uint32_t kSpriteDataEnd = 0x1547C0;  // exclusive
// The 8,714 tiles take 278,848 bytes; the two gaps of 576 bytes make up the other 1,152.
inline constexpr std::uint32_t kSpriteDataBytes = kSpriteDataEnd - kSpriteDataStart;  // 280,000
// An 8 x 8 tile has 64 pixels of four bits each, which is 32 bytes.
inline constexpr std::uint32_t kTileBytes = 32;

struct SpriteCatalogue {
    std::array<std::uint32_t, kSpriteCount> rom_offset{};
    std::array<std::uint8_t, kSpriteCount> width_tiles{};
    std::array<std::uint8_t, kSpriteCount> height_tiles{};
    // An index into kSlotPalettes, 0 to 5 in the runs below, and not itself a palette number;
    // catalogue_list translates it.
    std::array<std::int32_t, kSpriteCount> palette_slot{};
};

namespace catalogue_detail {

struct Run {
    int count;
    std::uint8_t width;
    std::uint8_t height;
    std::int32_t slot;
};

// Consecutive sprites that agree in width, height and palette slot, in index order.
inline constexpr Run kRuns[] = {
    // 0
    {8, 4, 6, 0}, {3, 8, 6, 0}, {3, 8, 6, 1}, {4, 6, 4, 1}, {1, 8, 10, 2}, {1, 8, 8, 4},
    {4, 4, 4, 4}, {16, 4, 4, 2}, {4, 4, 4, 4}, {4, 4, 4, 2},
    // 48
    {4, 4, 4, 3}, {4, 4, 4, 0}, {4, 4, 4, 3}, {8, 4, 4, 0}, {37, 2, 3, 0}, {1, 6, 3, 0},
    {1, 6, 1, 0}, {2, 6, 4, 4}, {2, 4, 6, 5}, {2, 4, 6, 1},
    // 113
    {2, 8, 6, 1}, {8, 2, 3, 0}, {1, 2, 4, 1}, {24, 2, 3, 0}, {1, 6, 6, 1}, {2, 6, 6, 4},
    {12, 3, 3, 0}, {2, 4, 4, 2}, {2, 4, 4, 1}, {2, 4, 4, 4},
    // 169
    {4, 4, 4, 0}, {2, 4, 4, 2}, {6, 4, 4, 0}, {2, 4, 4, 1}, {4, 4, 4, 2}, {2, 4, 4, 3},
    {2, 4, 4, 1}, {6, 4, 4, 0}, {20, 2, 3, 0}, {5, 2, 3, 4},
    // 222
    {5, 2, 3, 0}, {1, 4, 6, 0}, {1, 4, 6, 5}, {3, 4, 2, 0}, {1, 6, 4, 0}, {3, 2, 4, 0},
    {2, 4, 6, 1}, {1, 4, 6, 4}, {3, 2, 4, 1}, {2, 6, 4, 0},
    // 244
    {1, 4, 6, 1}, {4, 2, 3, 1}, {4, 2, 3, 0}, {1, 4, 6, 0}, {100, 2, 3, 0}, {1, 2, 2, 0},
    {156, 2, 3, 0}, {4, 2, 3, 4}, {176, 2, 3, 0}, {1, 4, 6, 2},
    // 692
    {2, 2, 2, 0}, {24, 2, 3, 0}, {8, 2, 3, 4}, {47, 2, 3, 0}, {2, 3, 3, 0}, {3, 2, 3, 2},
    {3, 2, 3, 4}, {6, 2, 3, 0}, {3, 4, 4, 1}, {2, 2, 4, 0},
    // 792
    {2, 4, 4, 1}, {1, 4, 4, 2}, {4, 2, 2, 2}, {1, 4, 4, 4}, {2, 4, 2, 1}, {1, 4, 3, 1},
    {1, 4, 5, 4}, {1, 4, 4, 1}, {2, 4, 4, 0}, {1, 4, 4, 1},
    // 808
    {1, 4, 4, 2}, {1, 4, 4, 1}, {1, 4, 4, 0}, {2, 4, 2, 1}, {4, 2, 2, 0}, {2, 2, 4, 0},
    {4, 2, 2, 4}, {4, 2, 2, 0}, {1, 4, 4, 4}, {8, 2, 2, 0},
    // 836
    {12, 2, 2, 2}, {4, 2, 2, 0}, {1, 4, 4, 0}, {12, 2, 2, 0}, {1, 3, 5, 0}, {1, 2, 6, 0},
    {3, 2, 2, 0}, {2, 2, 3, 4}, {1, 3, 4, 0}, {2, 6, 2, 4},
    // 875
    {2, 2, 3, 0}, {1, 2, 6, 1}, {2, 2, 3, 4}, {2, 2, 3, 1}, {3, 2, 2, 1}, {1, 6, 2, 0},
    {1, 2, 6, 1}, {1, 6, 2, 1}, {3, 2, 2, 1}, {18, 2, 3, 0},
    // 909
    {18, 2, 2, 0}, {8, 2, 3, 0}, {2, 2, 3, 1}, {3, 2, 2, 0}, {4, 2, 3, 0}, {2, 3, 2, 4},
    {10, 2, 3, 0}, {8, 2, 3, 2}, {6, 2, 2, 2}, {6, 2, 3, 4},
    // 976
    {2, 2, 3, 2}, {3, 2, 2, 0}, {1, 3, 3, 0}, {6, 2, 2, 0}, {1, 4, 2, 1}, {2, 2, 2, 1},
    {1, 2, 4, 1}, {2, 2, 2, 0}, {2, 2, 2, 1}, {4, 2, 2, 0},
    // 1000
    {1, 4, 2, 3}, {2, 2, 2, 0}, {1, 4, 2, 1}, {1, 2, 4, 1}, {2, 2, 2, 1}, {1, 2, 4, 1},
    {1, 4, 2, 4}, {1, 4, 2, 1}, {10, 2, 2, 1}, {3, 2, 4, 1},
    // 1023
    {2, 4, 2, 1}, {2, 2, 2, 1}, {2, 2, 2, 0}, {1, 4, 2, 0}, {8, 2, 2, 0}, {2, 2, 2, 1},
    {1, 4, 2, 0}, {2, 2, 2, 2}, {8, 2, 2, 0}, {6, 2, 2, 2},
    // 1057
    {10, 2, 2, 0}, {1, 3, 2, 3}, {3, 2, 3, 0}, {1, 3, 2, 0}, {1, 2, 3, 0}, {1, 3, 2, 0},
    {7, 2, 3, 0}, {1, 3, 2, 0}, {2, 2, 3, 0}, {3, 3, 2, 0},
    // 1087
    {4, 2, 3, 0}, {1, 3, 2, 0}, {4, 2, 3, 0}, {1, 3, 2, 0}, {4, 2, 3, 0}, {2, 2, 3, 4},
    {1, 2, 2, 2}, {3, 2, 2, 1}, {3, 2, 2, 0}, {2, 2, 2, 2},
    // 1112
    {1, 2, 2, 1}, {1, 2, 2, 0}, {1, 2, 2, 1}, {1, 2, 2, 4}, {1, 2, 2, 0}, {2, 2, 2, 1},
    {1, 2, 2, 0}, {1, 2, 2, 1}, {4, 2, 2, 0}, {3, 2, 2, 1},
    // 1128
    {2, 2, 2, 0}, {3, 2, 2, 1}, {11, 2, 2, 0},
};

// Two sprites lie 0x240 bytes further on than the packed layout gives; the rule
// carries on from their offsets.
struct Gap {
    // The first sprite that is moved; the skipped bytes lie just before it.
    int index;
    std::uint32_t skip;
};
inline constexpr Gap kGaps[] = {{107, 0x240}, {1100, 0x240}};

// The largest sprite, 8 x 10 tiles, gives 2,560 bytes and exactly fills the 64 x 80 pixel grid.
constexpr std::uint32_t sprite_bytes(const SpriteCatalogue& c, int i) {
    return kTileBytes * c.width_tiles[i] * c.height_tiles[i];
}

// All sizes must be in place before the offset pass, which reads the size of the sprite before the
// one it is placing.
constexpr SpriteCatalogue build() {
    SpriteCatalogue c{};
    int index = 0;
    // index runs on across the runs and is never reset, so the order of kRuns is the sprite
    // numbering. Counts adding up to more than kSpriteCount would index past the arrays, which
    // stops the compile-time evaluation.
    for (const Run& run : kRuns) {
        for (int k = 0; k < run.count; ++k, ++index) {
            c.width_tiles[index] = run.width;
            c.height_tiles[index] = run.height;
            c.palette_slot[index] = run.slot;
        }
    }
    c.rom_offset[0] = kSpriteDataStart;
    // Sprite 106 lies at 0x11DA00 and has 6 x 1 tiles, 0xC0 bytes, so 107 would start at 0x11DAC0;
    // its gap of 0x240 makes that 0x11DD00.
    for (int i = 1; i < kSpriteCount; ++i) {
        c.rom_offset[i] = c.rom_offset[i - 1] + sprite_bytes(c, i - 1);
        for (const Gap& gap : kGaps) {
            if (gap.index == i) c.rom_offset[i] += gap.skip;
        }
    }
    return c;
}

// Guards against too few sprites: build() would leave the missing ones at the end with zero sizes,
// without an error.
constexpr int run_total() {
    int total = 0;
    for (const Run& run : kRuns) total += run.count;
    return total;
}

constexpr int tile_total(const SpriteCatalogue& c) {
    int total = 0;
    for (int i = 0; i < kSpriteCount; ++i) total += c.width_tiles[i] * c.height_tiles[i];
    return total;
}

}  // namespace catalogue_detail

// Being constexpr, the table is built by the compiler and can be read in the assertions below.
inline constexpr SpriteCatalogue kCatalogue = catalogue_detail::build();

// A changed number of runs shows here even when the counts still add up, as when one run is split
// in two.
static_assert(std::size(catalogue_detail::kRuns) == 183);
static_assert(catalogue_detail::run_total() == kSpriteCount);
// Catches a wrong width or height that leaves the sprite count right.
static_assert(catalogue_detail::tile_total(kCatalogue) == 8714);
static_assert(kCatalogue.rom_offset[kSpriteCount - 1] == 0x154740);
// The last sprite has 2 x 2 tiles, 0x80 bytes, and 0x154740 + 0x80 is 0x1547C0, the exclusive end.
static_assert(kCatalogue.rom_offset[kSpriteCount - 1] +
                  catalogue_detail::sprite_bytes(kCatalogue, kSpriteCount - 1) ==
              kSpriteDataEnd);
// Swapping two runs in mid-table changes none of the totals above, so single sprites are pinned as
// well.
static_assert(kCatalogue.rom_offset[0] == 0x110200 && kCatalogue.width_tiles[0] == 4 &&
              kCatalogue.height_tiles[0] == 6 && kCatalogue.palette_slot[0] == 0);
// The first four runs hold 18 sprites and 576 tiles, 0x4800 bytes, which puts sprite 18 at
// 0x110200 + 0x4800.
static_assert(kCatalogue.rom_offset[18] == 0x114A00 && kCatalogue.width_tiles[18] == 8 &&
              kCatalogue.height_tiles[18] == 10 && kCatalogue.palette_slot[18] == 2);
static_assert(kCatalogue.rom_offset[19] == 0x115400 && kCatalogue.width_tiles[19] == 8 &&
              kCatalogue.height_tiles[19] == 8 && kCatalogue.palette_slot[19] == 4);
// Sprites 106 and 107 stand on either side of the first gap, so its index and its size are both
// checked.
static_assert(kCatalogue.rom_offset[106] == 0x11DA00 && kCatalogue.width_tiles[106] == 6 &&
              kCatalogue.height_tiles[106] == 1 && kCatalogue.palette_slot[106] == 0);
static_assert(kCatalogue.rom_offset[107] == 0x11DD00 && kCatalogue.width_tiles[107] == 6 &&
              kCatalogue.height_tiles[107] == 4 && kCatalogue.palette_slot[107] == 4);
// The second gap falls inside a run: 1099 and 1100 share size and slot, yet lie 0x300 apart
// instead of 0xC0.
static_assert(kCatalogue.rom_offset[1099] == 0x152E00 && kCatalogue.width_tiles[1099] == 2 &&
              kCatalogue.height_tiles[1099] == 3 && kCatalogue.palette_slot[1099] == 0);
static_assert(kCatalogue.rom_offset[1100] == 0x153100 && kCatalogue.width_tiles[1100] == 2 &&
              kCatalogue.height_tiles[1100] == 3 && kCatalogue.palette_slot[1100] == 0);
// Only 0xC0 after 1100, which shows that the skip is added once and then carried along.
static_assert(kCatalogue.rom_offset[1101] == 0x1531C0 && kCatalogue.width_tiles[1101] == 2 &&
              kCatalogue.height_tiles[1101] == 3 && kCatalogue.palette_slot[1101] == 4);
static_assert(kCatalogue.width_tiles[kSpriteCount - 1] == 2 && kCatalogue.height_tiles[kSpriteCount - 1] == 2 &&
              kCatalogue.palette_slot[kSpriteCount - 1] == 0);

}  // namespace vornik
