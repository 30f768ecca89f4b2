// A PNG file of any bytes read and its colours fitted to a palette. A picture read must be
// whole; each pixel's colour index is worked out here from the fitting rule, and a fitted
// picture written as a sprite's PNG must read back as the same indices and colours.

#include <algorithm>
#include <cstdlib>

#include "formats/picture_import.h"
#include "formats/png_reader.h"
#include "formats/png_writer.h"
#include "fuzz/fuzz_files.h"
#include "fuzz/fuzz_support.h"

namespace vornik::fuzz {
namespace {

// The picture's first colours, as a sprite palette holds them, so that most pixels of small
// pictures have a colour to match.
Palette16 palette_from(const PngPicture& picture) {
    Palette16 palette;
    std::size_t k = 1;
    for (std::size_t i = 0; i < picture.colours.size() && k < 16; ++i, ++k) {
        const Rgba c = picture.colours[i * 7919 % picture.colours.size()];
        palette.red[k] = c.red & 0xF8;
        palette.green[k] = c.green & 0xF8;
        palette.blue[k] = c.blue & 0xF8;
    }
    return palette;
}

bool close_enough(Rgba c, const Palette16& p, int k) {
    return std::abs(c.red - p.red[k]) <= kColourTolerance && std::abs(c.green - p.green[k]) <= kColourTolerance &&
           std::abs(c.blue - p.blue[k]) <= kColourTolerance;
}

// -1 when the colour matches no entry.
int expected_index(const PngPicture& picture, std::size_t i, const Palette16& p) {
    const Rgba c = picture.colours[i];
    if (c.alpha == 0) return 0;
    if (picture.has_indices() && picture.indices[i] < 16 && close_enough(c, p, picture.indices[i])) return picture.indices[i];
    int best = -1, best_sum = 1 << 30;
    for (int k = 15; k >= 0; --k) {  // downwards, so that of equal sums the lowest index stays
        const int sum = std::abs(c.red - p.red[k]) + std::abs(c.green - p.green[k]) + std::abs(c.blue - p.blue[k]);
        if (close_enough(c, p, k) && sum <= best_sum) {
            best = k;
            best_sum = sum;
        }
    }
    return best;
}

void expect_whole(const PngRead& read) {
    const PngPicture& picture = read.picture;
    expect(picture.width >= 1 && picture.height >= 1 && picture.width <= kMaxPngSide && picture.height <= kMaxPngSide,
           "a picture read has a size within the limits");
    const std::size_t pixels = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    expect(picture.colours.size() == pixels, "a colour for every pixel");
    expect(!picture.has_indices() || picture.indices.size() == pixels, "an index for every pixel or none");
}

void expect_round_trip(const PngPicture& picture, const ColourMatch& match, const Palette16& palette) {
    const std::string path = scratch_dir() + "/again.png";
    write_bytes(path, encode_indexed_png(picture.width, picture.height, match.indices, palette));
    const PngRead again = read_png_file(path);
    expect(static_cast<bool>(again), "a written sprite picture reads back: " + again.error);
    expect(again.picture.width == picture.width && again.picture.height == picture.height, "the same size back");
    expect(again.picture.indices == match.indices, "the same indices back");
    for (std::size_t i = 0; i < match.indices.size(); ++i) {
        const int k = match.indices[i];
        const Rgba want{static_cast<std::uint8_t>(palette.red[static_cast<std::size_t>(k)]),
                        static_cast<std::uint8_t>(palette.green[static_cast<std::size_t>(k)]),
                        static_cast<std::uint8_t>(palette.blue[static_cast<std::size_t>(k)]),
                        static_cast<std::uint8_t>(k == 0 ? 0 : 255)};
        expect(again.picture.colours[i] == want, "the palette's colour back at pixel " + std::to_string(i));
    }
}

}  // namespace
}  // namespace vornik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vornik;
    using namespace vornik::fuzz;
    const std::string path = scratch_dir() + "/picture.png";
    write_bytes(path, {data, size});
    const PngRead read = read_png_file(path);
    if (!read) {
        expect(!read.error.empty() && read.picture.colours.empty(), "a refused file gives a reason and no picture");
        return 0;
    }
    expect_whole(read);
    const PngPicture& picture = read.picture;
    const Palette16 palette = palette_from(picture);
    const ColourMatch match = match_colours(picture, palette);
    bool all_match = true;
    for (std::size_t i = 0; i < picture.colours.size(); ++i) {
        const int want = expected_index(picture, i, palette);
        all_match = all_match && want >= 0;
        if (match && want != match.indices[i]) fail("pixel " + std::to_string(i) + " fitted to the wrong colour");
    }
    expect(static_cast<bool>(match) == all_match, all_match ? "a refused fit where every pixel matches" : "a fit with a pixel unmatched");
    expect(!match || match.indices.size() == picture.colours.size(), "an index for every pixel");
    if (match) expect_round_trip(picture, match, palette);
    return 0;
}
