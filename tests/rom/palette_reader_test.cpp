/*
 * Checks how stored colour words become the components of a Palette16. The fixture keeps an image
 * in memory; tests patch words into it, save it to a temporary file and read palettes back through
 * a RomFile that is already open. A patched word therefore reaches the reader only after save().
 * The last two tests do without the fixture, to cover a RomFile that was never opened and a file
 * that ends before the palette starts.
 */
#include "rom/palette_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace vornik {
namespace {

struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb&) const = default;
};

Rgb colour(const Palette16& p, int k) {
    const auto i = static_cast<std::size_t>(k);
    return {p.red[i], p.green[i], p.blue[i]};
}

class PaletteFile : public ::testing::Test {
protected:
    void SetUp() override {
        image_.assign(0x40000, 0);
        save();
        ASSERT_TRUE(file_.open(path_, RomFile::Access::read_write));
    }
    // Changes only image_, low byte first, at two bytes per colour; the file stays as it was until
    // save().
    void put_word(int palette_number, int k, std::uint8_t low, std::uint8_t high) {
        image_[palette_offset(palette_number) + 2 * static_cast<std::uint32_t>(k)] = low;
        image_[palette_offset(palette_number) + 2 * static_cast<std::uint32_t>(k) + 1] = high;
    }
    void save() { test::write_whole_file(path_, image_); }

    test::TempDir dir_;
    // Its initialiser calls dir_, so dir_ must stay declared above it. Members are destroyed in
    // reverse order, so file_ also goes before the folder does.
    std::string path_ = dir_.file("palettes.smc");
    std::vector<std::uint8_t> image_;
    RomFile file_;
};

TEST_F(PaletteFile, ColourWordsBecomeComponentsTimesEight) {
    struct Case {
        std::uint8_t low, high;
        Rgb want;
    };
    // Five bits each, red lowest: 0xE0, 0x03 is the word 0x03E0, whose green is 31, and 31 * 8 =
    // 248. The word 0x8000 sets only the top bit, which belongs to no component, so it stays
    // black.
    const Case cases[] = {
        {0x1F, 0x00, {248, 0, 0}}, {0xE0, 0x03, {0, 248, 0}},       {0x00, 0x7C, {0, 0, 248}},
        {0xFF, 0x7F, {248, 248, 248}}, {0x00, 0x80, {0, 0, 0}}, {0x21, 0x04, {8, 8, 8}},
    };
    for (int k = 0; k < 6; ++k) put_word(1, k + 1, cases[k].low, cases[k].high);
    // Colour 0 is stored as white here, so the black expected below cannot come from the file.
    put_word(1, 0, 0xFF, 0x7F);
    save();
    Palette16 palette;
    read_palette(file_, RomLayout::headered(), 1, palette);
    EXPECT_EQ(colour(palette, 0), (Rgb{0, 0, 0})) << "colour 0 is always black";
    for (int k = 0; k < 6; ++k) EXPECT_EQ(colour(palette, k + 1), cases[k].want) << "colour " << k + 1;
}

TEST_F(PaletteFile, EachNumberReadsItsOwnPalette) {
    // The number itself is the low byte; below 32 it fits in red's five bits, so palette 17 must
    // read 17 * 8 = 136.
    for (int n = 0; n < 20; ++n) put_word(n, 1, static_cast<std::uint8_t>(n), 0);
    save();
    for (const int number : {0, 1, 5, 7, 17}) {
        Palette16 palette;
        read_palette(file_, RomLayout::headered(), number, palette);
        EXPECT_EQ(palette.red[1], number * 8) << "palette " << number;
    }
    EXPECT_EQ(kSlotPalettes, (std::array<int, kPaletteSlotCount>{5, 7, 3, 1, 2, 4, 17})) << "the catalogue's slots";
    EXPECT_EQ(palette_offset(1), 0x30220u);
    EXPECT_EQ(palette_offset(17), 0x30420u);
}

TEST_F(PaletteFile, EveryCallReadsTheFileAsItIsNow) {
    Palette16 palette;
    read_palette(file_, RomLayout::headered(), 5, palette);
    EXPECT_EQ(palette.red[2], 0);
    // Another program changes the file behind our back.
    const std::uint8_t red = 0x1F;
    // Offset 4 is the low byte of colour 2. Its high byte is still 0, so the word becomes 0x001F
    // and red 248.
    test::write_bytes_at(path_, palette_offset(5) + 4, std::span(&red, 1));
    read_palette(file_, RomLayout::headered(), 5, palette);
    EXPECT_EQ(palette.red[2], 248);
}

TEST(PaletteReader, WithNoFileThePaletteKeepsItsColours) {
    Palette16 palette;
    // 16 is neither the black nor the white that a read could leave, so an untouched palette
    // shows, colour 0 included.
    palette.red.fill(16);
    RomFile none;
    read_palette(none, RomLayout::headered(), 0, palette);
    EXPECT_EQ(palette.red[0], 16);
    EXPECT_EQ(palette.red[15], 16);
}

TEST(PaletteReader, PastTheEndOfAShortFileColoursAreWhite) {
    test::TempDir dir;
    // The file ends 16 bytes before palette 5 starts. The missing bytes count as 0xFF, and 0xFFFF
    // gives 31 * 8 = 248 in each component, while colour 0 is still black.
    test::write_whole_file(dir.file("short.smc"), std::vector<std::uint8_t>(0x30290, 0));
    RomFile file;
    ASSERT_TRUE(file.open(dir.file("short.smc"), RomFile::Access::read_only));
    Palette16 palette;
    read_palette(file, RomLayout::headered(), 5, palette);  // at 0x302A0, wholly past the end
    EXPECT_EQ(colour(palette, 0), (Rgb{0, 0, 0}));
    for (int k = 1; k < 16; ++k) EXPECT_EQ(colour(palette, k), (Rgb{248, 248, 248})) << k;
}

}  // namespace
}  // namespace vornik
