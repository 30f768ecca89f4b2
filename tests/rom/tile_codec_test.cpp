/*
 * Tests the conversion between 32-byte tiles and pixel grids, from single tiles up to whole
 * sprites loaded from a file. Hand-written byte vectors fix the bit layout, and round trips with
 * random tiles show that encoding undoes decoding. The portable code, itself checked here against
 * nothing but the vector versions, is the yardstick for those versions and for the sprite encoder.
 * The last tests load sprites from files built here and check where the tiles land and what
 * becomes of data beyond the file's end.
 */
#include "rom/tile_codec.h"

#include "rom/rom_file.h"
#include "rom/rom_open.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace vornik {
namespace {

using Tile = std::array<std::uint8_t, kTileSize>;

struct Pixel {
    int x, y;
    int colour;
};

struct DecodeCase {
    const char* name;
    std::uint8_t fill;                               // every tile byte, before `bytes`
    std::vector<std::pair<int, std::uint8_t>> bytes;  // tile byte index, value
    int colour;                                      // of every pixel not in `pixels`
    std::vector<Pixel> pixels;
};

// Row y has planes 0 and 1 in bytes 2y and 2y + 1, planes 2 and 3 in bytes 16 + 2y and 17 + 2y,
// and bit 7 is the leftmost pixel. Byte 30 is thus plane 2 of row 7, and its bit 0 gives pixel (7,
// 7) the colour 4.
const DecodeCase kDecodeCases[] = {
    {"all zero", 0x00, {}, 0, {}},
    {"all ones", 0xFF, {}, 15, {}},
    {"plane 0 bit 7 of row 0", 0x00, {{0, 0x80}}, 0, {{0, 0, 1}}},
    {"plane 1 bit 7 of row 0", 0x00, {{1, 0x80}}, 0, {{0, 0, 2}}},
    {"plane 2 bit 0 of row 7", 0x00, {{30, 0x01}}, 0, {{7, 7, 4}}},
    {"plane 3 bit 0 of row 0", 0x00, {{17, 0x01}}, 0, {{7, 0, 8}}},
    {"row 3 in all planes", 0x00, {{6, 0x40}, {7, 0x40}, {22, 0x40}, {23, 0x40}}, 0, {{1, 3, 15}}},
};

Tile make_tile(const DecodeCase& c) {
    Tile tile;
    tile.fill(c.fill);
    for (auto [i, v] : c.bytes) tile[static_cast<std::size_t>(i)] = v;
    return tile;
}

TEST(TileCodec, DecodesAndEncodesTheByteVectors) {
    for (const DecodeCase& c : kDecodeCases) {
        SCOPED_TRACE(c.name);
        const Tile tile = make_tile(c);
        PixelGrid grid;
        // 0x55 is no four-bit colour, so a pixel the decoder leaves out can't pass for a decoded
        // one.
        grid.bytes.fill(0x55);
        // Column and row differ and neither is 0, so swapped or ignored coordinates show up.
        decode_tile_bytes(tile, grid, 8, 16);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                int want = c.colour;
                for (const Pixel& p : c.pixels) {
                    if (p.x == x && p.y == y) want = p.colour;
                }
                ASSERT_EQ(grid.at(8 + x, 16 + y), want) << "pixel " << x << "," << y;
            }
        }
        EXPECT_EQ(grid.at(7, 16), 0x55) << "outside the tile";

        // The encoder takes 64 pixels in a row without the grid's stride, so the tile is gathered
        // first.
        std::array<std::uint8_t, 64> block;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) block[static_cast<std::size_t>(8 * y + x)] = grid.at(8 + x, 16 + y);
        }
        Tile encoded;
        encode_tile_bytes(block, encoded);
        EXPECT_EQ(encoded, tile);
    }
}

TEST(TileCodec, EncodingIgnoresTheHighBitsOfAPixel) {
    std::array<std::uint8_t, 64> block;
    block.fill(0x13);
    Tile tile;
    encode_tile_bytes(block, tile);
    // The low four bits of 0x13 are 3: planes 0 and 1 are set throughout, which fills the first 16
    // bytes, and planes 2 and 3 stay empty.
    for (int i = 0; i < kTileSize; ++i) EXPECT_EQ(tile[static_cast<std::size_t>(i)], i < 16 ? 0xFF : 0x00) << i;
}

TEST(TileCodec, RandomTilesSurviveARoundTrip) {
    // The fixed seed gives the same tiles on every run, so a failure can be repeated.
    std::mt19937 random(42);
    for (int n = 0; n < 500; ++n) {
        Tile tile;
        for (auto& b : tile) b = static_cast<std::uint8_t>(random());
        PixelGrid grid;
        decode_tile_bytes(tile, grid, 0, 0);
        std::array<std::uint8_t, 64> block;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) block[static_cast<std::size_t>(8 * y + x)] = grid.at(x, y);
        }
        Tile again;
        encode_tile_bytes(block, again);
        ASSERT_EQ(again, tile);
    }
}

#if defined(__SSE2__)
// The SSE2 code, and the AVX2 code where the processor has it, must give what the portable
// code gives, byte for byte, in both directions, with the grid's row stride and with stray
// high bits in the pixels.
TEST(TileCodec, VectorAndPortableCodeAgree) {
    std::mt19937 random(7);
    for (int n = 0; n < 2000; ++n) {
        Tile tile;
        for (auto& b : tile) b = static_cast<std::uint8_t>(random());
        PixelGrid portable, sse2;
        portable.bytes.fill(0x55);
        sse2.bytes.fill(0x55);
        decode_tile_portable(tile.data(), &portable.at(8, 16), PixelGrid::kWidth);
        decode_tile_sse2(tile.data(), &sse2.at(8, 16), PixelGrid::kWidth);
        ASSERT_EQ(sse2, portable);
#if defined(__x86_64__) && defined(__GNUC__)
        // Asked at run time, because a processor without these instructions would stop the whole
        // test program.
        if (processor_has_avx2()) {
            PixelGrid avx2;
            avx2.bytes.fill(0x55);
            decode_tile_avx2(tile.data(), &avx2.at(8, 16), PixelGrid::kWidth);
            ASSERT_EQ(avx2, portable);
        }
#endif

        // Eight full grid rows; the tile is taken from column 24, so the encoders have to step by
        // the stride between rows. Random whole bytes supply the stray high bits.
        std::array<std::uint8_t, PixelGrid::kWidth * 8> rows;
        for (auto& b : rows) b = static_cast<std::uint8_t>(random());
        Tile from_portable, from_sse2;
        encode_tile_portable(rows.data() + 24, PixelGrid::kWidth, from_portable.data());
        encode_tile_sse2(rows.data() + 24, PixelGrid::kWidth, from_sse2.data());
        ASSERT_EQ(from_sse2, from_portable);
#if defined(__x86_64__) && defined(__GNUC__)
        if (processor_has_avx2()) {
            Tile from_avx2;
            encode_tile_avx2(rows.data() + 24, PixelGrid::kWidth, from_avx2.data());
            ASSERT_EQ(from_avx2, from_portable);
        }
        if (processor_has_gfni()) {
            Tile from_gfni;
            encode_tile_gfni(rows.data() + 24, PixelGrid::kWidth, from_gfni.data());
            ASSERT_EQ(from_gfni, from_portable);
        }
#endif
    }
}
#endif

// A file whose tile t of the sprite data is filled with colour 1 + t % 15, loaded as an
// opening loads it.
class SpriteFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::uint8_t> image(kSpriteDataEnd, 0);
        for (std::uint32_t t = 0; kSpriteDataStart + 32 * t < kSpriteDataEnd; ++t) {
            std::array<std::uint8_t, 64> block;
            // Colours run from 1 to 15 and leave out 0, which is kept for pixels outside a sprite.
            // Neighbouring tiles differ, so a tile in the wrong place is noticed.
            block.fill(static_cast<std::uint8_t>(1 + t % 15));
            encode_tile_bytes(block, std::span<std::uint8_t, kTileSize>(&image[kSpriteDataStart + 32 * t], kTileSize));
        }
        test::write_whole_file(path_, image);
        RomFile file;
        ASSERT_TRUE(file.open(path_, RomFile::Access::read_only));
        ASSERT_TRUE(load_all_sprites(file, RomLayout::headered(), *bank_));
    }

    // The colour SetUp gave the tile at a file offset. Sixteen tiles in, 512 / 32 = 16 and 16 % 15
    // = 1, so the colour is 2.
    static int colour_at(std::uint32_t offset) { return static_cast<int>(1 + (offset - kSpriteDataStart) / 32 % 15); }

    test::TempDir dir_;
    std::string path_ = dir_.file("tiles.smc");
    std::unique_ptr<SpriteBank> bank_ = test::new_bank();
};

// A whole sprite, encoded as the bank encodes it and with each vector code the processor has
// (two tiles at a time, the odd one alone), gives each tile's bytes as the portable code does,
// at every width, with stray high bits.
TEST(TileCodec, WholeSpritesEncodeTileByTileAtEveryWidth) {
    using Encode = std::function<void(const PixelGrid&, int, int, std::span<std::uint8_t>)>;
    std::vector<std::pair<const char*, Encode>> codes = {{"as the bank encodes", encode_sprite_bytes}};
#if defined(__x86_64__) && defined(__GNUC__)
    // Adapts a row encoder, which takes raw pointers and a stride, to the signature of
    // encode_sprite_bytes, so one loop can test them all.
    const auto rows = [](auto code) {
        return [code](const PixelGrid& grid, int w, int h, std::span<std::uint8_t> bytes) {
            code(grid.bytes.data(), PixelGrid::kWidth, w, h, bytes.data());
        };
    };
    if (processor_has_avx2()) codes.emplace_back("AVX2", rows(encode_tile_rows_avx2));
    if (processor_has_gfni()) codes.emplace_back("GFNI", rows(encode_tile_rows_gfni));
#endif
    std::mt19937 random(11);
    PixelGrid grid;
    for (auto& b : grid.bytes) b = static_cast<std::uint8_t>(random());
    for (const auto& [name, encode] : codes) {
        for (int w = 1; w <= PixelGrid::kWidth / 8; ++w) {
            SCOPED_TRACE(std::string(name) + ", " + std::to_string(w) + " tiles wide");
            // Two rows of tiles are enough to show whether the second row starts at the right
            // byte, also after an odd tile.
            constexpr int h = 2;
            std::vector<std::uint8_t> bytes(sprite_byte_count(w, h));
            encode(grid, w, h, bytes);
            for (int i = 0; i < h; ++i) {
                for (int j = 0; j < w; ++j) {
                    Tile tile;
                    encode_tile_portable(&grid.at(8 * j, 8 * i), PixelGrid::kWidth, tile.data());
                    // Tiles are stored row by row: in a sprite 3 tiles wide, the first tile of the
                    // second row starts at 32 * 3 = 96.
                    ASSERT_TRUE(std::equal(tile.begin(), tile.end(), bytes.begin() + kTileSize * (i * w + j)))
                        << "tile " << j << ", " << i;
                }
            }
        }
    }
}

TEST_F(SpriteFile, TilesFillTheGridRowByRow) {
    for (int index : {18, 106}) {
        SCOPED_TRACE(index);
        const SpriteRecord& record = (*bank_)[static_cast<std::size_t>(index)];
        for (int y = 0; y < PixelGrid::kHeight; ++y) {
            for (int x = 0; x < PixelGrid::kWidth; ++x) {
                const bool inside = x < record.width() && y < record.height();
                // In a sprite 4 tiles wide, pixel (9, 17) belongs to tile 2 * 4 + 1 = 9, whose
                // data starts 288 bytes after the sprite's offset.
                const auto tile = static_cast<std::uint32_t>(y / 8 * record.width_tiles + x / 8);
                const int want = inside ? colour_at(static_cast<std::uint32_t>(record.rom_offset) + 32 * tile) : 0;
                ASSERT_EQ(record.pixels().at(x, y), want) << x << "," << y;
            }
        }
    }
}

TEST(TileCodecEmptySprite, ClearsTheGrid) {
    PixelGrid grid;
    grid.bytes.fill(9);
    // A width of 0 needs no bytes, so the empty span is valid input, yet the old pixels must still
    // go.
    decode_sprite_bytes({}, 0, 4, grid);
    EXPECT_EQ(grid, PixelGrid{});
}

TEST(TileCodecShortFile, SpritesPastTheEndDecodeAsColour15) {
    test::TempDir dir;
    // The zeros that are there decode as colour 0. Loading still succeeds, and missing bytes count
    // as 0xFF, which sets all four planes and gives colour 15.
    test::write_whole_file(dir.file("short.smc"), std::vector<std::uint8_t>(kSpriteDataStart + 100, 0));
    RomFile file;
    ASSERT_TRUE(file.open(dir.file("short.smc"), RomFile::Access::read_only));
    auto bank = test::new_bank();
    ASSERT_TRUE(load_all_sprites(file, RomLayout::headered(), *bank));
    const PixelGrid& past = (*bank)[1].pixels();  // wholly past the end
    for (int y = 0; y < PixelGrid::kHeight; ++y) {
        for (int x = 0; x < PixelGrid::kWidth; ++x) ASSERT_EQ(past.at(x, y), x < 32 && y < 48 ? 15 : 0) << x << "," << y;
    }
    const PixelGrid& first = (*bank)[0].pixels();  // its first 100 bytes are there
    // The 100 bytes hold three whole tiles and four bytes of the fourth, so one sprite has both
    // real and missing pixels.
    EXPECT_EQ(first.at(0, 0), 0);
    EXPECT_EQ(first.at(31, 47), 15);
}

}  // namespace
}  // namespace vornik
