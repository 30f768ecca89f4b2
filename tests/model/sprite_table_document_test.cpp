// The document on images whose sprites the game's own table places: the compiled sample, where
// every graphic lies elsewhere than the catalogue says, and images whose table is broken.

#include <gtest/gtest.h>

#include <algorithm>

#include "model/sprite_document.h"
#include "rom/rom_layout.h"
#include "rom/sprite_catalogue.h"
#include "rom/tile_codec.h"
#include "tests/support/fake_host.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "tools/compiled_sample.h"
#include "tools/sample_image.h"

namespace vornik {
namespace {

// The sprite's bytes as an edit of every pixel to `colour` makes them, put into `image` where
// the sprite lies.
void paint(SpriteRecord& record, std::uint8_t colour, std::vector<std::uint8_t>& image) {
    record.edit_pixels().bytes.fill(colour);
    encode_sprite_bytes(record.pixels(), record.width_tiles, record.height_tiles,
                        std::span(image).subspan(static_cast<std::size_t>(record.rom_offset),
                                                 sprite_byte_count(record.width_tiles, record.height_tiles)));
}

TEST(CompiledImage, SavesWriteExactlyTheEditedGraphicsWhereTheImageKeepsThem) {
    for (const RomLayout layout : {RomLayout::headerless(), RomLayout::headered()}) {
        SCOPED_TRACE(layout.has_header() ? "headered" : "headerless");
        test::TempDir dir;
        const std::string path = dir.file("hack.sfc");
        const std::vector<std::uint8_t> original = make_compiled_sample_image(layout);
        test::write_whole_file(path, original);
        SpriteDocument document;
        test::FakeHost prompt;
        ASSERT_TRUE(document.open(path, prompt));
        EXPECT_TRUE(prompt.notices().empty()) << "4 MiB, and no word about it: the table says where everything is";
        SpriteBank& bank = document.bank();
        ASSERT_GT(bank.size(), std::size_t{kSpriteCount});
        // Sprites in the freed banks and in the expanded ones.
        const auto last = bank.size() - 1;
        ASSERT_GE(static_cast<std::uint32_t>(bank[last].rom_offset), layout.file_offset(0x300200));

        std::vector<std::uint8_t> after_sprite = original;
        paint(bank[3], 7, after_sprite);
        ASSERT_TRUE(document.save_sprite(3, prompt));
        EXPECT_EQ(test::read_whole_file(path), after_sprite);

        std::vector<std::uint8_t> after_all = after_sprite;
        for (const std::size_t i : {std::size_t{4}, std::size_t{5}, bank.size() / 2, last}) paint(bank[i], 9, after_all);
        ASSERT_TRUE(document.save_all(prompt));
        EXPECT_EQ(test::read_whole_file(path), after_all);
        EXPECT_FALSE(document.has_unsaved_changes());
        EXPECT_TRUE(prompt.messages().empty());
    }
}

// Each way a table can be broken leaves the image to the catalogue, as before the table was
// followed; the cases of every check are the table reading's own tests.
TEST(BrokenTable, TheImageIsNumberedByTheCatalogue) {
    struct Case {
        const char* what;
        std::uint32_t offset;  // in an image without the header
        std::uint8_t bytes;
    };
    const Case cases[] = {
        {"a code reference names another table", 0x1DF9 + 1, 0x40},
        {"the first group's size code", 0x2F1A7F + 2, 0x0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        std::vector<std::uint8_t> image = make_sample_image(RomLayout::headerless());
        image[c.offset] ^= c.bytes;
        test::write_whole_file(dir.file("broken.sfc"), image);
        SpriteDocument document;
        test::FakeHost prompt;
        ASSERT_TRUE(document.open(dir.file("broken.sfc"), prompt));
        ASSERT_EQ(document.bank().size(), std::size_t{kSpriteCount});
        for (std::size_t i = 0; i < kSpriteCount; i += 97) {
            EXPECT_EQ(static_cast<std::uint32_t>(document.bank()[i].rom_offset),
                      RomLayout::headerless().file_offset(kCatalogue.rom_offset[i]));
        }
    }
}

}  // namespace
}  // namespace vornik
