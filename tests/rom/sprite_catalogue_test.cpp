#include <gtest/gtest.h>

#include <set>

#include "rom/sprite_bank.h"
#include "tests/support/files.h"

namespace vornik {
namespace {

struct Row {
    int index;
    std::uint32_t rom_offset;
    int width_tiles, height_tiles, palette_slot;
};

constexpr Row kTellingRows[] = {
    {0, 0x110200, 4, 6, 0},    {18, 0x114A00, 8, 10, 2},   {19, 0x115400, 8, 8, 4},
    {106, 0x11DA00, 6, 1, 0},  {107, 0x11DD00, 6, 4, 4},   {1099, 0x152E00, 2, 3, 0},
    {1100, 0x153100, 2, 3, 0}, {1101, 0x1531C0, 2, 3, 4}, {1143, 0x154740, 2, 2, 0},
};

TEST(SpriteCatalogue, TellingRows) {
    for (const Row& row : kTellingRows) {
        SCOPED_TRACE(row.index);
        const auto i = static_cast<std::size_t>(row.index);
        EXPECT_EQ(kCatalogue.rom_offset[i], row.rom_offset);
        EXPECT_EQ(kCatalogue.width_tiles[i], row.width_tiles);
        EXPECT_EQ(kCatalogue.height_tiles[i], row.height_tiles);
        EXPECT_EQ(kCatalogue.palette_slot[i], row.palette_slot);
    }
}

// The sprites follow each other without gaps, but for the two that lie 0x240 further on;
// every one fits the grid and uses a slot the palette reader knows.
TEST(SpriteCatalogue, SpritesFollowTheOffsetRule) {
    std::set<int> gaps;
    std::uint32_t tiles = 0;
    for (std::size_t i = 0; i < kSpriteCount; ++i) {
        const std::uint32_t size = 32u * kCatalogue.width_tiles[i] * kCatalogue.height_tiles[i];
        tiles += size / 32;
        EXPECT_LE(kCatalogue.width_tiles[i], 8);
        EXPECT_LE(kCatalogue.height_tiles[i], 10);
        EXPECT_GE(kCatalogue.palette_slot[i], 0);
        EXPECT_LE(kCatalogue.palette_slot[i], 5);
        if (i + 1 < kSpriteCount) {
            const std::uint32_t gap = kCatalogue.rom_offset[i + 1] - (kCatalogue.rom_offset[i] + size);
            if (gap != 0) {
                EXPECT_EQ(gap, 0x240u) << "after sprite " << i;
                gaps.insert(static_cast<int>(i + 1));
            }
        } else {
            EXPECT_EQ(kCatalogue.rom_offset[i] + size, kSpriteDataEnd);
        }
    }
    EXPECT_EQ(gaps, (std::set<int>{107, 1100}));
    EXPECT_EQ(tiles, 8714u);
}

TEST(SpriteBank, ZeroUntilFilledThenCopiesTheCatalogue) {
    auto bank = test::new_bank();
    for (const SpriteRecord& record : *bank) {
        ASSERT_EQ(record.width_tiles, 0);
        ASSERT_EQ(record.height_tiles, 0);
        ASSERT_EQ(record.pixels, PixelGrid{});
        ASSERT_EQ(record.palette, Palette16{});
    }
    (*bank)[5].pixels.at(3, 3) = 7;
    fill_from_catalogue(*bank);
    for (std::size_t i = 0; i < kSpriteCount; ++i) {
        const SpriteRecord& record = (*bank)[i];
        ASSERT_EQ(static_cast<std::uint32_t>(record.rom_offset), kCatalogue.rom_offset[i]);
        ASSERT_EQ(record.width_tiles, kCatalogue.width_tiles[i]);
        ASSERT_EQ(record.height_tiles, kCatalogue.height_tiles[i]);
        ASSERT_EQ(record.palette_slot, kCatalogue.palette_slot[i]);
    }
    EXPECT_EQ((*bank)[5].pixels.at(3, 3), 7) << "grids are not the catalogue's business";
}

}  // namespace
}  // namespace vornik
