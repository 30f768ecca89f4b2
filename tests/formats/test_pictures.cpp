/*
 * Builds the picture that the import and reader tests start from: a formula gives the indices, a
 * palette colours them, and the exporter's own encoder writes the file that convert can then
 * change.
 */
#include "test_pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "formats/png_writer.h"

namespace vornik::test {

// The top row starts 7, 12, 1, 6.
int original_index(int x, int y) { return (5 * x + 3 * y + 7) % 16; }

Palette16 colour_palette() {
    Palette16 p;
    for (int k = 1; k < 16; ++k) {
        p.red[k] = 16 * k;
        p.green[k] = 248 - 16 * k;
        // The remainder is taken before the mask: entry 9 gives 504 % 256 = 248.
        p.blue[k] = (56 * k) % 256 & ~7;
    }
    return p;
}

Palette16 grey_palette() {
    Palette16 p;
    for (int k = 0; k < 16; ++k) p.red[k] = p.green[k] = p.blue[k] = 16 * k;
    return p;
}

std::vector<std::uint8_t> exported_png(const Palette16& palette, int stray_index) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) pixels.push_back(static_cast<std::uint8_t>(original_index(x, y)));
    }
    // Set after the formula, so the index may lie past the palette.
    if (stray_index >= 0) pixels[5] = static_cast<std::uint8_t>(stray_index);
    return encode_indexed_png(kPictureWidth, kPictureHeight, pixels, palette);
}

void convert(const std::string& folder, const std::string& arguments) {
    const std::string command = "MAGICK_TEMPORARY_PATH='" + folder + "' convert " + arguments;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace vornik::test
