// The game's own sprite table followed in the sample images: the original layout against the
// built-in catalogue and the original game's counts, the compiled layout frame by frame
// against the original, and tables broken in each way the reading checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "rom/group_header.h"
#include "rom/original_groups.h"
#include "rom/rom_file.h"
#include "rom/snes_address.h"
#include "rom/sprite_catalogue.h"
#include "rom/sprite_table.h"
#include "rom/tile_codec.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "tools/compiled_sample.h"
#include "tools/sample_image.h"
#include "tools/table_writer.h"

namespace vornik {
namespace {

// The table's 464 entries of four bytes take 0x740 bytes, which ends it at 0x2F1A7F, exactly where
// the headers begin.
constexpr std::uint32_t kOriginalTable = 0x2F133F;  // without the header
constexpr std::uint32_t kOriginalHeaders = 0x2F1A7F, kOriginalHeadersEnd = 0x2F4A40;

// Builds the sample once for each layout and hands out the stored copy afterwards. References into
// a std::map survive later insertions, so a test may hold one image while it asks for the other.
// Tests that change bytes must work on a copy.
const std::vector<std::uint8_t>& table_sample(RomLayout layout) {
    static std::map<bool, std::vector<std::uint8_t>> images;
    auto [at, made] = images.try_emplace(layout.has_header());
    if (made) at->second = make_sample_image(layout);
    return at->second;
}

SpriteTable followed(TableReading reading) {
    // An exception ends the test with the fault number in its message. The ASSERT macros can't be
    // used here, because they return nothing and this function returns a table.
    if (!reading.table) throw std::runtime_error("table not followed, fault " + std::to_string(static_cast<int>(reading.fault)));
    return std::move(*reading.table);
}

// What pointer k of `group` shows: its graphic's pixels, mirrored where the pointer says.
PixelGrid frame(std::span<const std::uint8_t> image, const SpriteTable& table, const SpriteGroup& group, std::size_t k) {
    const GroupPointer& pointer = table.pointers_of(group)[k];
    const ListedSprite& sprite = table.sprites[static_cast<std::size_t>(pointer.sprite)];
    PixelGrid grid;
    // The decoder gets the image from the graphic's offset to the end and takes as many bytes as
    // the shape needs. It also clears the grid outside the sprite, which lets two frames be
    // compared as whole grids.
    decode_sprite_bytes(image.subspan(sprite.offset), sprite.width_tiles, sprite.height_tiles, grid);
    if ((pointer.word & kMirroredBit) == 0) return grid;
    PixelGrid shown;
    const int width = 8 * sprite.width_tiles;
    for (int y = 0; y < PixelGrid::kHeight; ++y) {
        // Mirrors within the sprite's own width, not the grid's: in a sprite 16 pixels wide,
        // column 0 goes to column 15 and the columns from 16 on stay empty.
        for (int x = 0; x < width; ++x) shown.at(width - 1 - x, y) = grid.at(x, y);
    }
    return shown;
}

class SampleTable : public testing::TestWithParam<RomLayout> {
protected:
    RomLayout layout() const { return GetParam(); }
    // Offsets are written in this file as they are without the header; this shifts one to where it
    // lies in the layout under test.
    std::uint32_t at(std::uint32_t headerless_offset) const { return layout().from_headerless(headerless_offset); }
};

std::string layout_name(const testing::TestParamInfo<RomLayout>& info) {
    return info.param.has_header() ? "Headered" : "Headerless";
}

INSTANTIATE_TEST_SUITE_P(Layouts, SampleTable, testing::Values(RomLayout::headered(), RomLayout::headerless()), layout_name);

TEST_P(SampleTable, TheOriginalLayoutCountsAsTheGame) {
    const SpriteTable table = followed(read_sprite_table(table_sample(layout()), layout()));
    EXPECT_EQ(table.table_offset, at(kOriginalTable));
    ASSERT_EQ(table.groups.size(), 464u);
    std::set<std::uint32_t> headers;
    std::size_t pointer_count = 0;
    for (const SpriteGroup& group : table.groups) {
        // Groups are looked up by id in the list of the original game, which serves as the
        // independent expectation for every field read from the image.
        const OriginalGroup& original = *original_group(group.id);
        SCOPED_TRACE(original.name);
        headers.insert(group.header_offset);
        pointer_count += static_cast<std::size_t>(group.pointer_count);
        EXPECT_EQ(group.header_offset, at(original.header_offset));
        // The high four bits of the width byte hold the width in tiles: 0x30 gives 3, or 24
        // pixels.
        EXPECT_EQ(group.width_tiles, original.width_byte >> 4);
        EXPECT_EQ(group.height_tiles, original.height_tiles);
        EXPECT_EQ(group.size_code, original.size_code);
        EXPECT_EQ(group.attribute, original.attribute);
        EXPECT_EQ(group.palette, attribute_palette(original.attribute));
        const std::span<const GroupPointer> pointers = table.pointers_of(group);
        ASSERT_EQ(pointers.size(), original.pointers.size());
        // Puts the bank byte into bits 16 to 23 to form the address of the bank's start, then
        // turns it into an offset without the header. The pointer word supplies the part within
        // the bank.
        const std::uint32_t bank = *image_offset(std::uint32_t{original.bank} << 16, kLowImageBytes);
        for (std::size_t k = 0; k < pointers.size(); ++k) {
            EXPECT_EQ(pointers[k].word, original.pointers[k]);
            const ListedSprite& sprite = table.sprites[static_cast<std::size_t>(pointers[k].sprite)];
            EXPECT_EQ(sprite.offset, at(bank + graphics_address(original.pointers[k])));
        }
    }
    // One fewer than the groups, since two groups share a header. The pointers of that header
    // count for both groups in the sum below.
    EXPECT_EQ(headers.size(), 463u);
    EXPECT_EQ(*headers.begin(), at(kOriginalHeaders));
    EXPECT_EQ(pointer_count, 4045u);

    // 1146 graphics tile the sprite bytes, none crossing a bank; 54 serve groups of more than
    // one palette, and those show the palette of the lowest group.
    ASSERT_EQ(table.sprites.size(), static_cast<std::size_t>(kSampleSpriteCount));
    // The headerless offset at which the next graphic must start. Each graphic moves it on by its
    // own size, so a hole, an overlap or a wrong order fails at the first graphic concerned.
    std::uint32_t end = 0x110000;
    int mixed = 0;
    std::size_t use_count = 0;
    for (const ListedSprite& sprite : table.sprites) {
        const auto bytes = static_cast<std::uint32_t>(sprite_byte_count(sprite.width_tiles, sprite.height_tiles));
        ASSERT_EQ(sprite.offset, at(end));
        // Compares the banks of the first and the last byte; end + bytes would already belong to
        // the next graphic and could lie in the next bank.
        EXPECT_EQ(bank_of(end), bank_of(end + bytes - 1));
        end += bytes;
        // The loop variable is a reference into the vector, so its distance from the start is the
        // graphic's index. A copy here would break this.
        const int index = static_cast<int>(&sprite - table.sprites.data());
        const std::vector<SpriteUse> uses = uses_of(table, index);
        ASSERT_FALSE(uses.empty());
        use_count += uses.size();
        std::set<int> palettes;
        for (const SpriteUse& use : uses) {
            const SpriteGroup& group = table.groups[static_cast<std::size_t>(use.group)];
            const GroupPointer& pointer = table.pointers_of(group)[static_cast<std::size_t>(use.pointer)];
            // Checks the way back: the use names a group and a pointer, and that pointer has to
            // name this graphic again.
            EXPECT_EQ(pointer.sprite, index);
            EXPECT_EQ(use.mirrored, (pointer.word & kMirroredBit) != 0);
            palettes.insert(group.palette);
        }
        mixed += palettes.size() > 1;
        EXPECT_EQ(sprite.palette, table.groups[static_cast<std::size_t>(uses.front().group)].palette);
    }
    // The graphics cover 0x445C0 = 280000 bytes. That is the 278848 bytes of the catalogue's
    // sprites plus its two gaps of 0x240 bytes each.
    EXPECT_EQ(end, 0x1545C0u);
    // Equals the pointer count above, so each pointer turns up as one use of one graphic.
    EXPECT_EQ(use_count, 4045u);
    EXPECT_EQ(mixed, 54);
}

TEST_P(SampleTable, TheCatalogueIsTheListShiftedButForSixShapes) {
    const SpriteTable table = followed(read_sprite_table(table_sample(layout()), layout()));
    const auto catalogue_offset = [&](int i) { return layout().file_offset(kCatalogue.rom_offset[static_cast<std::size_t>(i)]); };
    const auto sprite = [&](int graphic) -> const ListedSprite& { return table.sprites.at(static_cast<std::size_t>(graphic)); };
    // A catalogue index, not a graphic's. It starts at the same offset as graphic 871 but has
    // another shape, so the loop checks its offset and skips its size.
    const int kOtherShape = 872;
    struct Shift {
        int first, last, by;
    };
    // The catalogue entries left out are 104 to 106, 802 and 803. Graphics 104 and 105 stand in
    // place of the first three, which makes the shift -1; graphics 801 and 802 replace the other
    // two one for one. Graphics 1099 to 1101 lie in the gap before catalogue entry 1100, which
    // turns the shift into 2: entry 1100 is graphic 1102.
    for (const Shift shift : {Shift{0, 103, 0}, Shift{107, 801, -1}, Shift{804, 1099, -1}, Shift{1100, 1143, 2}}) {
        for (int i = shift.first; i <= shift.last; ++i) {
            SCOPED_TRACE("catalogue " + std::to_string(i));
            const ListedSprite& s = sprite(i + shift.by);
            EXPECT_EQ(s.offset, catalogue_offset(i));
            if (i == kOtherShape) continue;
            EXPECT_EQ(s.width_tiles, kCatalogue.width_tiles[static_cast<std::size_t>(i)]);
            EXPECT_EQ(s.height_tiles, kCatalogue.height_tiles[static_cast<std::size_t>(i)]);
        }
    }
    // Where the shapes differ, the shifts and the tiling of the list leave the graphics the
    // same bytes, in another shape.
    struct Shape {
        int graphic, width, height;
    };
    // These numbers are indices into the list read from the image, already shifted. Graphic 871 is
    // the catalogue entry 872 passed over above.
    for (const Shape shape : {Shape{104, 6, 4}, Shape{105, 6, 4}, Shape{801, 4, 4}, Shape{802, 4, 4}, Shape{871, 6, 2}}) {
        SCOPED_TRACE("graphic " + std::to_string(shape.graphic));
        EXPECT_EQ(sprite(shape.graphic).width_tiles, shape.width);
        EXPECT_EQ(sprite(shape.graphic).height_tiles, shape.height);
    }
}

TEST_P(SampleTable, TheCompiledLayoutShowsTheSameFrames) {
    const std::vector<std::uint8_t>& plain_image = table_sample(RomLayout::headerless());
    const std::vector<std::uint8_t> compiled_image = make_compiled_sample_image(layout());
    ASSERT_EQ(compiled_image.size(), kCompiledSampleBytes + layout().header_bytes());
    // The plain image is read without a header in both runs, while the compiled one follows the
    // layout under test. Offsets of the two can't be compared directly.
    const SpriteTable plain = followed(read_sprite_table(plain_image, RomLayout::headerless()));
    const SpriteTable compiled = followed(read_sprite_table(compiled_image, layout()));

    // The old table is still where it was, and not the one followed.
    EXPECT_NE(compiled.table_offset, at(kOriginalTable));
    // Covers the old table and the headers behind it, as one run of bytes.
    EXPECT_TRUE(std::equal(plain_image.begin() + kOriginalTable, plain_image.begin() + kOriginalHeadersEnd,
                           compiled_image.begin() + at(kOriginalTable)));
    ASSERT_EQ(compiled.groups.size(), plain.groups.size());
    for (std::size_t id = 0; id < plain.groups.size(); ++id) {
        const SpriteGroup& before = plain.groups[id];
        const SpriteGroup& after = compiled.groups[id];
        SCOPED_TRACE(original_group(before.id)->name);
        EXPECT_EQ(after.width_tiles, before.width_tiles);
        EXPECT_EQ(after.height_tiles, before.height_tiles);
        EXPECT_EQ(after.palette, before.palette);
        // The compiled attribute carries nothing but the palette: palette 3 gives attribute 6.
        EXPECT_EQ(after.attribute, 2 * before.palette);
        ASSERT_EQ(after.pointer_count, before.pointer_count);
        for (std::size_t k = 0; k < static_cast<std::size_t>(before.pointer_count); ++k) {
            // Compares pixels as shown, not words or offsets, because the compiled layout may
            // store a frame elsewhere or as the mirror of another graphic.
            EXPECT_EQ(frame(compiled_image, compiled, after, k), frame(plain_image, plain, before, k)) << "pointer " << k;
        }
    }
    for (const ListedSprite& sprite : compiled.sprites) {
        const std::uint32_t offset = sprite.offset - layout().header_bytes();
        // A graphic lies either in the original sprite area or from 0x300000 on.
        EXPECT_TRUE((offset >= 0x110000 && offset < 0x155000) || offset >= 0x300000) << std::hex << offset;
    }
}

void put_bytes(std::vector<std::uint8_t>& image, std::uint32_t at, std::initializer_list<std::uint8_t> bytes) {
    std::copy(bytes.begin(), bytes.end(), image.begin() + at);
}

// Writes a four-byte table entry, low byte first with a zero on top: 0xF5133F becomes 3F 13 F5 00.
// `at` is an offset without the header.
void put_address(std::vector<std::uint8_t>& image, std::uint32_t at, std::uint32_t address) {
    put_bytes(image, at, {static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(address >> 8),
                          static_cast<std::uint8_t>(address >> 16), 0});
}

// Moves the original headers to `start` and points the table at them there.
void move_headers(std::vector<std::uint8_t>& image, std::uint32_t start) {
    const std::vector<std::uint8_t> headers(image.begin() + kOriginalHeaders, image.begin() + kOriginalHeadersEnd);
    std::copy(headers.begin(), headers.end(), image.begin() + start);
    for (const OriginalGroup& group : original_groups()) {
        // Keeps every header's distance from the first one, so a header 0x29 bytes into the block
        // lies at start + 0x29 afterwards. The pointer words move along with the headers
        // unchanged.
        put_address(image, kOriginalTable + kTableEntryBytes * static_cast<std::uint32_t>(group.id),
                    snes_address(group.header_offset - kOriginalHeaders + start));
    }
}

// kNoGroup is what a reading reports when the fault belongs to no single group. kSomeGroup is
// known to this test alone and leaves the reported group unchecked.
constexpr int kNoGroup = -1, kSomeGroup = -2;

TEST_P(SampleTable, ATableBrokenInAnyWayIsNotFollowed) {
    // The two headers lie 0x29 = 41 bytes apart: nine bytes of fields and sixteen pointer words of
    // two bytes. The cases below write to the height at +0, the width byte at +1, the size code at
    // +2, the graphics bank at +8 and the first pointer word at +9.
    constexpr std::uint32_t kPaula = 0x2F1AA8, kJeff = 0x2F1AD1;  // the headers of groups 2 and 3
    constexpr std::uint32_t kMovedTable = 0x2E0000;
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> change;
        TableFault fault;
        int group;
        std::uint32_t table;  // where a table followed lies
    };
    const TableFault none = TableFault::none;
    // Most cases break one rule so that the expected fault is the first one met. Some numbers:
    // headers moved to 0x2DFFF0 put the first pointer array at 0x2DFFF9, seven bytes before the
    // bank ends. Word 0xFFD0 leaves 48 bytes of the bank to a 16 x 24 graphic that needs 192. Word
    // 0x0CD0 starts 16 bytes after 0x0CC0, so its 192 bytes end 16 bytes inside the graphic that
    // follows.
    const Case cases[] = {
        {"one reference names another bank", [](auto& image) { image[0x7A8B + 6] = 0xEE; },
         TableFault::code_references_disagree, kNoGroup, 0},
        {"one reference is other code", [](auto& image) { image[0x4B1D0] = 0xEA; },
         TableFault::code_references_disagree, kNoGroup, 0},
        {"no reference has the instruction's shape: the original place stands",
         [](auto& image) { for (std::uint32_t offset : kTableReferenceOffsets) image[offset] = 0xEA; }, none, kNoGroup, kOriginalTable},
        {"the table moved and every reference changed",
         [](auto& image) {
             std::memmove(&image[kMovedTable], &image[kOriginalTable], kTableEntryBytes * kOriginalGroupCount);
             // Wipes the old table, so a reading that fell back to the original place could not
             // pass.
             std::fill_n(image.begin() + kOriginalTable, kTableEntryBytes * kOriginalGroupCount, 0xFF);
             // Puts a zero entry behind the last group, at 0x2E0000 + 464 * 4 = 0x2E0740, so that
             // what follows the moved table doesn't depend on the sample's bytes there.
             put_address(image, kMovedTable + kTableEntryBytes * kOriginalGroupCount, 0);
             point_table_references(image, snes_address(kMovedTable));
         },
         none, kNoGroup, kMovedTable},
        {"the table's address lies past the image's end",
         [](auto& image) { point_table_references(image, 0xF5133F); }, TableFault::table_outside_image, kNoGroup, 0},
        {"the first entry is no pointer", [](auto& image) { image[kOriginalTable + 3] = 1; }, TableFault::no_groups, kNoGroup, 0},
        {"two headers a byte apart",
         [](auto& image) { put_address(image, kOriginalTable + 5 * kTableEntryBytes, snes_address(0x2F1AFA + 1)); },
         TableFault::pointer_count_out_of_range, 4, 0},
        {"the first pointer array crosses into the next bank", [](auto& image) { move_headers(image, 0x2DFFF0); },
         TableFault::pointer_array_crosses_bank, 0, 0},
        {"a size code disagrees with the height and width", [](auto& image) { image[kPaula + 2] = 6; },
         TableFault::size_code_disagrees, 2, 0},
        {"the graphics bank lies past the image's end", [](auto& image) { image[kPaula + 8] = 0xF0; },
         TableFault::graphics_bank_outside_image, 2, 0},
        {"a graphic runs past its bank", [](auto& image) { put_bytes(image, kPaula + 9, {0xD0, 0xFF}); },
         TableFault::graphic_crosses_bank, 2, 0},
        {"a graphic overlaps another", [](auto& image) { put_bytes(image, kPaula + 9, {0xD0, 0x0C}); },
         TableFault::graphics_overlap, 2, 0},
        {"two shapes of the same bytes",
         [](auto& image) {
             // Both shapes hold six tiles, 192 bytes, and start at the same byte. The shape is the
             // sole difference, and either group could be named for it, hence kSomeGroup.
             put_bytes(image, kJeff, {2, 0x30, 2});            // 24 x 16 where Paula is 16 x 24
             put_bytes(image, kJeff + 9, {0xC0, 0x0C});        // Paula's first graphic
         },
         TableFault::graphics_overlap, kSomeGroup, 0},
    };
    const SpriteTable original = followed(read_sprite_table(table_sample(layout()), layout()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh copy without the header, since the changes use headerless
        // offsets. The header is put in front only when the image is read.
        std::vector<std::uint8_t> image = table_sample(RomLayout::headerless());
        c.change(image);
        const TableReading reading = read_sprite_table(with_layout(image, layout()), layout());
        EXPECT_EQ(reading.fault, c.fault);
        if (c.group != kSomeGroup) {
            EXPECT_EQ(reading.group, c.group);
        }
        ASSERT_EQ(reading.table.has_value(), c.fault == none);
        if (!reading.table) continue;
        EXPECT_EQ(reading.table->table_offset, at(c.table));
        // A table that is followed must give the same groups, pointers and graphics as the
        // untouched sample, wherever the table itself lies.
        EXPECT_EQ(reading.table->groups, original.groups);
        EXPECT_EQ(reading.table->pointers, original.pointers);
        EXPECT_EQ(reading.table->sprites, original.sprites);
    }
}

TEST(SpriteTable, TheFileReadsAsTheImageInMemory) {
    const std::vector<std::uint8_t>& image = table_sample(RomLayout::headered());
    const std::string path = test::process_dir().file("table.smc");
    test::write_whole_file(path, image);
    RomFile file;
    ASSERT_TRUE(file.open(path, RomFile::Access::read_only, RomFile::Lock::none));
    EXPECT_EQ(read_sprite_table(file, RomLayout::headered()).table, read_sprite_table(image, RomLayout::headered()).table);
    file.close();
    // A closed file must come back as a fault of its own, not as a broken table.
    EXPECT_EQ(read_sprite_table(file, RomLayout::headered()).fault, TableFault::unreadable);
}

}  // namespace
}  // namespace vornik
