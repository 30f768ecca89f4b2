/*
 * Checks the built-in sprite catalogue for consistency and then checks how a bank is filled from
 * it. The first test walks neighbouring entries and compares where one ends with where the next
 * begins. The second fills a bank that already holds an edited pixel and compares its records with
 * the catalogue entry by entry.
 */
#include <gtest/gtest.h>

#include <set>

#include "rom/palette_reader.h"
#include "rom/sprite_bank.h"
#include "tests/support/files.h"

namespace vornik {
namespace {

// The sprites follow each other without gaps, but for the two that lie 0x240 further on;
// every one fits the grid and uses a slot the palette reader knows.
TEST(SpriteCatalogue, SpritesFollowTheOffsetRule) {
    std::set<int> gaps;
    for (std::size_t i = 0; i < kSpriteCount; ++i) {
        const std::uint32_t size = 32u * kCatalogue.width_tiles[i] * kCatalogue.height_tiles[i];
        EXPECT_LE(kCatalogue.width_tiles[i], 8);
        EXPECT_LE(kCatalogue.height_tiles[i], 10);
        EXPECT_GE(kCatalogue.palette_slot[i], 0);
        EXPECT_LE(kCatalogue.palette_slot[i], 5);
        if (i + 1 == kSpriteCount) continue;
        // The subtraction is unsigned, so overlapping sprites would wrap to a huge gap and fail
        // the check below.
        const std::uint32_t gap = kCatalogue.rom_offset[i + 1] - (kCatalogue.rom_offset[i] + size);
        if (gap != 0) {
            EXPECT_EQ(gap, 0x240u) << "after sprite " << i;
            // Records the sprite after the gap, so 107 means the gap lies between 106 and 107.
            gaps.insert(static_cast<int>(i + 1));
        }
    }
    EXPECT_EQ(gaps, (std::set<int>{107, 1100}));
}

TEST(SpriteBank, AFreshRecordIsEmptyAndFillingCopiesTheCatalogue) {
    const SpriteRecord fresh;
    EXPECT_EQ(fresh.width_tiles, 0);
    EXPECT_EQ(fresh.pixels(), PixelGrid{});
    EXPECT_EQ(fresh.palette, Palette16{});
    auto bank = test::new_bank();
    // Six records make index 5 valid before the fill, which must then grow the bank without losing
    // that record's pixels.
    bank->resize(6);
    (*bank)[5].edit_pixels().at(3, 3) = 7;
    fill_from_catalogue(*bank, RomLayout::headered());
    ASSERT_EQ(bank->size(), std::size_t{kSpriteCount});
    for (std::size_t i = 0; i < kSpriteCount; ++i) {
        const SpriteRecord& record = (*bank)[i];
        ASSERT_EQ(static_cast<std::uint32_t>(record.rom_offset), kCatalogue.rom_offset[i]);
        ASSERT_EQ(record.width_tiles, kCatalogue.width_tiles[i]);
        ASSERT_EQ(record.height_tiles, kCatalogue.height_tiles[i]);
        ASSERT_EQ(record.palette_number, kSlotPalettes[static_cast<std::size_t>(kCatalogue.palette_slot[i])]);
    }
    EXPECT_EQ((*bank)[5].pixels().at(3, 3), 7) << "pixels are not the catalogue's business";
}

}  // namespace
}  // namespace vornik
