// Pictures brought back from other editors: the size check and the colour match.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/picture_import.h"
#include "formats/png_reader.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "test_pictures.h"

namespace vornik {
namespace {

using test::kPictureHeight;
using test::kPictureWidth;

#if !defined(_WIN32)
std::vector<std::uint8_t> original_indices() {
    std::vector<std::uint8_t> indices;
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) indices.push_back(static_cast<std::uint8_t>(test::original_index(x, y)));
    }
    return indices;
}
#endif

class PictureImport : public ::testing::Test {
protected:
    // The exported picture, converted with these options into this kind, e.g. "PNG24:"; an
    // empty kind leaves the choice to convert.
    PngPicture converted(const Palette16& palette, const std::string& options, const std::string& kind) {
        const std::string exported = dir_.file("exported.png"), path = dir_.file("converted.png");
        test::write_whole_file(exported, test::exported_png(palette));
        test::convert(dir_.file(""), exported + " " + options + " " + kind + path);
        PngRead read = read_png_file(path);
        EXPECT_TRUE(read) << read.error;
        return std::move(read.picture);
    }

    test::TempDir dir_;
};

// ImageMagick makes the fixtures; none runs on Windows.
#if !defined(_WIN32)
TEST_F(PictureImport, EveryKindAnEditorSavesMatchesBackToTheExportedIndices) {
    struct Case {
        const char* what;
        bool grey;
        std::string options, kind;
    };
    const std::string drift = test::kDriftBySeven;
    const Case cases[] = {
        {"true colour", false, "", "PNG24:"},
        {"true colour without alpha", false, "-alpha off", "PNG24:"},
        {"reordered palette", false, "", "PNG8:"},
        {"16-bit", false, "", "PNG64:"},
        {"grey", true, "-define png:color-type=4", ""},
        {"interlaced", false, "-interlace PNG", ""},
        {"every colour off by up to 7", false, drift, "PNG32:"},
        {"off by up to 7, 16-bit", false, drift, "PNG48:"},
        {"31 stretched to 255", false, "-fx 'min(1, u * 255 / 248)'", "PNG32:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Palette16 palette = c.grey ? test::grey_palette() : test::colour_palette();
        PngPicture picture;
        ASSERT_NO_FATAL_FAILURE(picture = converted(palette, c.options, c.kind));
        const ColourMatch match = match_colours(picture, palette);
        ASSERT_TRUE(match) << match.error;
        EXPECT_EQ(match.indices, original_indices());
    }
}
#endif

// Entry 1 and its twin 3, entry 2 close to both, a red, a white, a black besides colour 0, and
// a pair where the nearer entry is too far in one channel. Entries 9 to 15 are black.
Palette16 close_palette() {
    Palette16 p;
    const int colours[][3] = {{0, 0, 0},       {80, 80, 80}, {88, 80, 80}, {80, 80, 80}, {200, 0, 0},
                              {248, 248, 248}, {0, 0, 0},    {72, 72, 80}, {64, 64, 64}};
    for (int k = 0; k < 9; ++k) {
        p.red[k] = colours[k][0];
        p.green[k] = colours[k][1];
        p.blue[k] = colours[k][2];
    }
    return p;
}

TEST(ColourMatch, TransparencyOwnIndexThenTheNearestMatchingEntry) {
    struct Case {
        Rgba colour;
        int own;  // the file's palette index, or -1 for a picture without a palette
        int expected;
    };
    const Case cases[] = {
        {{200, 0, 0, 0}, -1, 0},        // fully transparent is colour 0 whatever its colour
        {{80, 80, 80, 0}, 3, 0},        // also before the file's own index
        {{80, 80, 80, 1}, -1, 1},       // barely visible is not transparent; twins: the lower index
        {{200, 0, 0, 255}, -1, 4},
        {{0, 0, 0, 255}, -1, 0},        // opaque black: colour 0 comes before its twins
        {{255, 255, 255, 255}, -1, 5},  // 31 stretched to 255
        {{84, 80, 80, 255}, -1, 1},     // as near 1, 2 and 3: the lowest
        {{85, 80, 80, 255}, -1, 2},     // nearer 2
        {{73, 87, 73, 255}, -1, 1},     // 7 off in every channel; 2 is 15 off in red
        {{70, 70, 70, 255}, -1, 8},     // 7 is nearer by the sum, but 10 off in blue
        {{80, 80, 80, 255}, 3, 3},      // the artist's twin is kept
        {{86, 80, 80, 255}, 1, 1},      // the own index is kept while it matches, though 2 is nearer
        {{200, 0, 0, 255}, 3, 4},       // an own index whose entry does not match is ignored
        {{200, 0, 0, 255}, 20, 4},      // as is one past 16
        {{0, 0, 0, 255}, 6, 6},         // a black the artist chose is not colour 0
    };
    const Palette16 palette = close_palette();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rgba " << int{c.colour.red} << "," << int{c.colour.green} << ","
                                        << int{c.colour.blue} << "," << int{c.colour.alpha} << " own " << c.own);
        PngPicture picture{1, 1, {c.colour}, {}};
        if (c.own >= 0) picture.indices = {static_cast<std::uint8_t>(c.own)};
        const ColourMatch match = match_colours(picture, palette);
        ASSERT_TRUE(match) << match.error;
        EXPECT_EQ(match.indices, std::vector<std::uint8_t>{static_cast<std::uint8_t>(c.expected)});
    }
}

// ImageMagick makes the fixtures; none runs on Windows.
#if !defined(_WIN32)
TEST_F(PictureImport, PixelsOffThePaletteAreListedInRowOrderWithTheNearestEntry) {
    struct Case {
        const char* what;
        std::string draw;  // convert's drawing of off-palette points over the exported picture
        std::string error;
    };
    const std::string heading = " no colour of the sprite's palette:";
    const Case cases[] = {
        {"one pixel", "-fill '#1A5CF0' -draw 'point 4,2'",
         "has 1 pixel that matches" + heading + "\n  4,2 is #1A5CF0, nearest is colour 9, #9068F8"},
        {"8 off by one more than allowed, drawn out of order",
         "-fill '#B84868' -draw 'point 23,15' -draw 'point 0,3' -draw 'point 9,0' -draw 'point 2,3' "
         "-draw 'point 1,1' -draw 'point 5,9' -draw 'point 8,0' -draw 'point 7,12'",
         "has 8 pixels that match" + heading +
             "\n  8,0 is #B84868, nearest is colour 11, #B04868"
             "\n  9,0 is #B84868, nearest is colour 11, #B04868"
             "\n  1,1 is #B84868, nearest is colour 11, #B04868"
             "\n  0,3 is #B84868, nearest is colour 11, #B04868"
             "\n  2,3 is #B84868, nearest is colour 11, #B04868"
             "\n  and 3 more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PngPicture picture;
        ASSERT_NO_FATAL_FAILURE(picture = converted(test::colour_palette(), c.draw, "PNG32:"));
        const ColourMatch match = match_colours(picture, test::colour_palette());
        EXPECT_FALSE(match);
        EXPECT_EQ(match.error, c.error);
        EXPECT_TRUE(match.indices.empty());
    }
}
#endif

TEST(PictureSize, MustBeTheSpritesOnEachSide) {
    const PngPicture picture{24, 16, std::vector<Rgba>(24 * 16), {}};
    EXPECT_EQ(check_picture_size(picture, 3, 2), "");
    EXPECT_EQ(check_picture_size(picture, 2, 2), "is 24 x 16 pixels, but the sprite is 16 x 16");
    EXPECT_EQ(check_picture_size(picture, 3, 4), "is 24 x 16 pixels, but the sprite is 24 x 32");
}

}  // namespace
}  // namespace vornik
