// Every kind of PNG an editor may save, made by ImageMagick from what the exporter writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "formats/png_reader.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "test_pictures.h"

namespace vornik {
namespace {

using test::convert;
using test::exported_png;
using test::original_index;
constexpr int kWidth = test::kPictureWidth, kHeight = test::kPictureHeight;

// One way to turn the exported picture into another kind of PNG, with what the reader should then
// report. The header fields check the fixture itself, the last two the reader's colours and
// indices.
struct Converted {
    const char* what;
    bool grey;               // made from the grey palette, so that a grey file is exact
    std::string options;     // for convert, between the input and the output
    std::string out_format;  // convert's prefix to the output name, e.g. "PNG24:"
    int depth, colour_type;  // as the IHDR of the result says
    bool interlaced;
    bool see_through;        // index 0 stays transparent
    // `no` is a file without a palette, `same` keeps all 16 index numbers, and `reordered` has a
    // palette in which at least one number has moved.
    enum { no, same, reordered } indices;
};

const Converted kConverted[] = {
    {"as exported", false, "", "", 8, 3, false, true, Converted::same},
    {"true colour, tRNS", false, "", "PNG24:", 8, 2, false, true, Converted::no},
    {"true colour, opaque", false, "-alpha off", "PNG24:", 8, 2, false, false, Converted::no},
    {"true colour and alpha", false, "", "PNG32:", 8, 6, false, true, Converted::no},
    {"16-bit, tRNS", false, "", "PNG48:", 16, 2, false, true, Converted::no},
    {"16-bit and alpha", false, "", "PNG64:", 16, 6, false, true, Converted::no},
    {"reordered palette", false, "", "PNG8:", 8, 3, false, true, Converted::reordered},
    {"interlaced palette", false, "-interlace PNG", "", 8, 3, true, true, Converted::reordered},
    {"interlaced 16-bit and alpha", false, "-interlace PNG", "PNG64:", 16, 6, true, true, Converted::no},
    {"4-bit palette", true, "-define png:bit-depth=4", "PNG8:", 4, 3, false, true, Converted::reordered},
    {"grey, tRNS", true, "-define png:color-type=0", "", 8, 0, false, true, Converted::no},
    {"grey and alpha", true, "-define png:color-type=4", "", 8, 4, false, true, Converted::no},
    {"grey, opaque", true, "-type Grayscale", "", 8, 0, false, false, Converted::no},
};

class PngReader : public ::testing::Test {
protected:
    // Returns the path, so that a table of cases can create its files while it is being built.
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        const std::string path = dir_.file(name);
        test::write_whole_file(path, bytes);
        return path;
    }

    test::TempDir dir_;
};

// ImageMagick makes the fixtures; none runs on Windows.
#if !defined(_WIN32)
TEST_F(PngReader, ReadsEveryKindBackToTheExportedColoursAndIndices) {
    for (const Converted& c : kConverted) {
        SCOPED_TRACE(c.what);
        const Palette16 palette = c.grey ? test::grey_palette() : test::colour_palette();
        const std::string exported = write("exported.png", exported_png(palette));
        // Without options or format the case reads the exporter's own file.
        const bool as_exported = c.options.empty() && c.out_format.empty();
        // The same two names serve all the cases, so each conversion overwrites the one before it.
        const std::string path = as_exported ? exported : dir_.file("converted.png");
        if (!as_exported) {
            // A failed ASSERT inside convert only leaves convert. Without this check the test
            // would go on to read the converted file of an earlier case, or none.
            ASSERT_NO_FATAL_FAILURE(convert(dir_.file(""), exported + " " + c.options + " " + c.out_format + path));
        }
        const std::vector<std::uint8_t> file = test::read_whole_file(path);
        // Byte 28 is the last one looked at below, so the file must hold at least 29.
        ASSERT_GT(file.size(), 28u);
        // A PNG starts with an 8-byte signature, then the IHDR's length and type, 4 bytes each,
        // and width and height, 4 bytes each. That puts the bit depth at byte 24, the colour type
        // at 25 and, after compression and filter, the interlace method at 28.
        ASSERT_EQ((std::vector<int>{file[24], file[25], file[28]}),
                  (std::vector<int>{c.depth, c.colour_type, c.interlaced}))
            << "convert made another kind of file than this case is about";

        const PngRead read = read_png_file(path);
        ASSERT_TRUE(read) << read.error;
        const PngPicture& picture = read.picture;
        ASSERT_EQ(picture.width, kWidth);
        ASSERT_EQ(picture.height, kHeight);
        ASSERT_EQ(picture.has_indices(), c.indices != Converted::no);
        std::map<int, int> file_index;  // original index -> the file's
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const int k = original_index(x, y);
                // Only index 0 can be transparent, and only where the conversion keeps
                // transparency; the other entries must come back with alpha 255.
                const Rgba expected{static_cast<std::uint8_t>(palette.red[k]), static_cast<std::uint8_t>(palette.green[k]),
                                    static_cast<std::uint8_t>(palette.blue[k]),
                                    static_cast<std::uint8_t>(k == 0 && c.see_through ? 0 : 255)};
                ASSERT_EQ(picture.colour(x, y), expected) << x << "," << y;
                if (picture.has_indices()) {
                    // emplace keeps the first number stored for an original index, so this fails
                    // as soon as one original index appears under two numbers in the file. The
                    // numbers themselves may differ from the original ones.
                    ASSERT_EQ(file_index.emplace(k, picture.index(x, y)).first->second, picture.index(x, y)) << x << "," << y;
                }
            }
        }
        if (c.indices == Converted::no) continue;
        int kept = 0;
        // All 16 indices occur in the picture, so a count of 16 means that the palette kept its
        // order. A reordered file must fall short of 16, or the case would not test reordering.
        for (const auto& [k, index] : file_index) kept += k == index;
        EXPECT_EQ(kept == 16, c.indices == Converted::same) << kept << " of 16 indices kept";
    }
}
#endif

// ImageMagick makes the fixtures; none runs on Windows.
#if !defined(_WIN32)
TEST_F(PngReader, ABadFileGivesAClearErrorAndNoPicture) {
    const std::vector<std::uint8_t> good = exported_png(test::colour_palette());
    std::vector<std::uint8_t> crc_broken = good;
    // The end is moved back by one to leave out the literal's terminating zero, which is not part
    // of the chunk type.
    const auto palette = std::search(crc_broken.begin(), crc_broken.end(), std::begin("PLTE"), std::end("PLTE") - 1);
    ASSERT_NE(palette, crc_broken.end());
    // The type takes bytes 0 to 3 and the colours start at 4, so byte 7 is the red of entry 1.
    // Flipping one bit there leaves the chunk's length and layout whole, but its stored CRC no
    // longer fits.
    palette[7] ^= 0x01;
    const std::string too_large = dir_.file("too_large.png");
    // One pixel over the limit of 4096 in width alone; a height of 3 keeps the file small.
    ASSERT_NO_FATAL_FAILURE(convert(dir_.file(""), "-size 4097x3 xc:red " + too_large));

    struct Case {
        const char* what;
        std::string path;
        std::string error;
    };
    // The files are written while this table is built, under different names, so all of them exist
    // before the loop starts. The 12 bytes cut from no_end.png are the whole IEND chunk: length,
    // type and CRC, with no data. In stray.png one pixel holds 20, while the palette has entries 0
    // to 15.
    const Case cases[] = {
        {"text", write("notes.png", {'h', 'i', '\n'}), "is not a PNG file"},
        {"empty", write("empty.png", {}), "is not a PNG file"},
        {"cut short", write("cut.png", {good.begin(), good.begin() + static_cast<long>(good.size() / 2)}), "is cut short"},
        {"without its end", write("no_end.png", {good.begin(), good.end() - 12}), "is cut short"},
        {"CRC error", write("crc.png", crc_broken), "is damaged: PLTE: CRC error"},
        {"index past the palette", write("stray.png", exported_png(test::colour_palette(), 20)),
         "is damaged: a pixel uses palette entry 20 of 16"},
        {"too large", too_large, "is too large: 4097 x 3 pixels, more than 4096 on a side"},
        {"missing", dir_.file("missing.png"), "cannot be read: No such file or directory"},
        {"a folder", dir_.file(""), "cannot be read: Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PngRead read = read_png_file(c.path);
        EXPECT_FALSE(read);
        EXPECT_EQ(read.error, c.error);
        // A failed read must not hand over the rows decoded before the error.
        EXPECT_TRUE(read.picture.colours.empty());
    }
}
#endif

}  // namespace
}  // namespace vornik
