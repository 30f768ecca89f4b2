// Open and load of an image of any bytes and length, answered No and then Yes at the title
// question, then Save Sprite and Save All with and without edits. Where the data lie, what the
// bank shows, what the backup and the file hold afterwards are worked out here from the bytes
// alone, with a tile decoder and encoder of this file's own.

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "model/sprite_document.h"
#include "rom/backup.h"
#include "rom/palette_reader.h"
#include "rom/rom_open.h"
#include "rom/sprite_catalogue.h"
#include "rom/sprite_table.h"
#include "tests/support/fake_host.h"
#include "tools/sample_image.h"

namespace vornik::fuzz {
namespace {

constexpr std::uint32_t kLongestImage = kSampleImageSize + 0x1000;
constexpr int kMaxEdits = 8;

std::uint8_t byte_at(const std::vector<std::uint8_t>& file, std::size_t offset) {
    return offset < file.size() ? file[offset] : 0xFF;  // past the end a byte reads 0xFF
}

bool title_at(const std::vector<std::uint8_t>& file, std::size_t offset) {
    for (std::size_t i = 0; i < kTitleLength; ++i) {
        if (byte_at(file, offset + i) != static_cast<std::uint8_t>(kRomTitle[i])) return false;
    }
    return true;
}

// How far before its place in a headered image a file holds each thing: 0 with the header,
// 0x200 without.
struct Layout {
    bool title_matches;
    std::size_t shift;
};

// The title in the headered place, else in the headerless one; in neither, the size decides:
// 512 bytes over whole 32 KiB banks is a header.
Layout layout_of(const std::vector<std::uint8_t>& file) {
    if (title_at(file, 0x101C0)) return {true, 0};
    if (title_at(file, 0x101C0 - 0x200)) return {true, 0x200};
    return {false, file.size() % 0x8000 == 0x200 ? 0u : 0x200u};
}

std::size_t sprite_size(int index) {
    const auto i = static_cast<std::size_t>(index);
    return 32u * kCatalogue.width_tiles[i] * kCatalogue.height_tiles[i];
}

// Tiles left to right, tile row by tile row; in a tile, rows of planes 0 and 1 interleaved,
// then those of planes 2 and 3, bit 7 the leftmost pixel. Pixel row y of the sprite, 8 x w.
void reference_row(const std::vector<std::uint8_t>& file, std::size_t shift, int index, int y, std::uint8_t* out) {
    const auto i = static_cast<std::size_t>(index);
    for (int tx = 0; tx < kCatalogue.width_tiles[i]; ++tx) {
        const std::size_t tile = static_cast<std::size_t>(y / 8 * kCatalogue.width_tiles[i] + tx);
        const std::size_t row = kCatalogue.rom_offset[i] - shift + 32 * tile + 2 * static_cast<std::size_t>(y % 8);
        const int p0 = byte_at(file, row), p1 = byte_at(file, row + 1), p2 = byte_at(file, row + 16), p3 = byte_at(file, row + 17);
        for (int x = 0; x < 8; ++x) {
            const int bit = 7 - x;
            out[8 * tx + x] = static_cast<std::uint8_t>((p0 >> bit & 1) | (p1 >> bit & 1) << 1 | (p2 >> bit & 1) << 2 | (p3 >> bit & 1) << 3);
        }
    }
}

void reference_encode(const PixelGrid& pixels, int index, std::size_t shift, std::vector<std::uint8_t>& file) {
    const auto i = static_cast<std::size_t>(index);
    const std::size_t start = kCatalogue.rom_offset[i] - shift;
    if (file.size() < start + sprite_size(index)) file.resize(start + sprite_size(index), 0);  // a hole reads 0
    std::fill_n(file.begin() + static_cast<std::ptrdiff_t>(start), sprite_size(index), 0);
    for (int y = 0; y < 8 * kCatalogue.height_tiles[i]; ++y) {
        for (int x = 0; x < 8 * kCatalogue.width_tiles[i]; ++x) {
            const std::size_t tile = static_cast<std::size_t>(y / 8 * kCatalogue.width_tiles[i] + x / 8);
            const std::size_t row = start + 32 * tile + 2 * static_cast<std::size_t>(y % 8);
            const int v = pixels.at(x, y), bit = 7 - x % 8;
            file[row] |= static_cast<std::uint8_t>((v & 1) << bit);
            file[row + 1] |= static_cast<std::uint8_t>((v >> 1 & 1) << bit);
            file[row + 16] |= static_cast<std::uint8_t>((v >> 2 & 1) << bit);
            file[row + 17] |= static_cast<std::uint8_t>((v >> 3 & 1) << bit);
        }
    }
}

Palette16 reference_palette(const std::vector<std::uint8_t>& file, std::size_t shift, int slot) {
    Palette16 palette;
    const std::size_t start = 0x30200 - shift + 32 * static_cast<std::size_t>(kSlotPalettes[static_cast<std::size_t>(slot)]);
    for (std::size_t k = 1; k < 16; ++k) {
        const int word = byte_at(file, start + 2 * k) | byte_at(file, start + 2 * k + 1) << 8;
        palette.red[k] = (word & 31) * 8;
        palette.green[k] = (word >> 5 & 31) * 8;
        palette.blue[k] = (word >> 10 & 31) * 8;
    }
    return palette;
}

// An image whose size told its layout and that a save made longer is padded with 0xFF until
// its size tells the same again.
void reference_padding(const Layout& layout, std::size_t size_before, std::vector<std::uint8_t>& file) {
    if (layout.title_matches || file.size() <= size_before) return;
    const auto shift_by_size = [](std::size_t size) { return size % 0x8000 == 0x200 ? 0u : 0x200u; };
    while (shift_by_size(file.size()) != layout.shift) file.push_back(0xFF);
}

void expect_bank_shows(const SpriteBank& bank, const std::vector<std::uint8_t>& file, std::size_t shift,
                       const std::string& after) {
    std::array<Palette16, kPaletteSlotCount> palettes;
    for (int slot = 0; slot < kPaletteSlotCount; ++slot) palettes[static_cast<std::size_t>(slot)] = reference_palette(file, shift, slot);
    for (int s = 0; s < kSpriteCount; ++s) {
        const SpriteRecord& record = bank[static_cast<std::size_t>(s)];
        expect(record.palette == palettes[static_cast<std::size_t>(kCatalogue.palette_slot[static_cast<std::size_t>(s)])],
               after + ": palette of sprite " + std::to_string(s));
        for (int y = 0; y < PixelGrid::kHeight; ++y) {
            std::array<std::uint8_t, PixelGrid::kWidth> want{};  // 0 outside the sprite's area
            if (y < record.height()) reference_row(file, shift, s, y, want.data());
            if (!std::equal(want.begin(), want.end(), record.pixels().bytes.begin() + y * PixelGrid::kWidth)) {
                fail(after + ": sprite " + std::to_string(s) + " row " + std::to_string(y));
            }
        }
    }
}

void expect_file(const std::string& path, const std::vector<std::uint8_t>& want, const std::string& after) {
    const std::vector<std::uint8_t> got = read_bytes(path);
    if (got == want) return;
    const auto differ = std::mismatch(got.begin(), got.end(), want.begin(), want.end());
    fail("after " + after + " the file has " + std::to_string(got.size()) + " bytes, not " + std::to_string(want.size()) +
         ", first difference at " + std::to_string(differ.first - got.begin()));
}

// The sample image with or without the header, cut or padded to a length, with runs of the
// input's bytes laid over it.
std::vector<std::uint8_t> make_image(InputReader& input) {
    // The catalogue's sample: the model here numbers the sprites by the catalogue, and the
    // patches practically never make a table that could be followed.
    static const std::vector<std::uint8_t> samples[] = {make_catalogue_sample_image(RomLayout::headered()),
                                                        make_catalogue_sample_image(RomLayout::headerless())};
    const std::vector<std::uint8_t>& sample = samples[input.take(1) & 1];
    std::vector<std::uint8_t> file(input.take(3) % kLongestImage);
    for (std::size_t i = 0; i < file.size(); ++i) file[i] = i < sample.size() ? sample[i] : static_cast<std::uint8_t>(i);
    for (int patches = input.pick(0, 15); patches > 0 && !file.empty(); --patches) {
        const std::size_t at = input.take(3) % file.size();
        const auto bytes = input.take_span(input.take(1));
        std::copy_n(bytes.begin(), std::min(bytes.size(), file.size() - at), file.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return file;
}

}  // namespace
}  // namespace vornik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vornik;
    using namespace vornik::fuzz;
    InputReader input({data, size});
    const int current = input.pick(0, kSpriteCount - 1);
    struct Edit {
        int sprite, x, y;
        std::uint8_t value;
    };
    std::vector<Edit> edits(static_cast<std::size_t>(input.pick(0, kMaxEdits)));
    for (Edit& e : edits) {
        e = {input.pick(0, kSpriteCount - 1), input.pick(0, PixelGrid::kWidth - 1), input.pick(0, PixelGrid::kHeight - 1),
             static_cast<std::uint8_t>(input.take(1))};
    }
    std::vector<std::uint8_t> file = make_image(input);
    // Should the patches make a table that is followed, the model here no longer holds; the
    // sprite table target covers those images.
    const RomLayout opened_as = layout_of(file).shift == 0 ? RomLayout::headered() : RomLayout::headerless();
    if (read_sprite_table(file, opened_as).table) return 0;
    const std::string path = scratch_dir() + "/image.smc";
    write_bytes(path, file);

    const std::string backup = backup_path(path);
    std::filesystem::remove(backup);

    SpriteDocument document;
    test::FakeHost host;
    const Layout layout = layout_of(file);
    host.answer_yes = false;
    expect(document.open(path, host) == layout.title_matches, "open answered No");
    expect(host.questions().size() == (layout.title_matches ? 0u : 1u), "a title question only for another title");
    if (!layout.title_matches) {
        expect(!document.is_open(), "a refused image is not open");
        expect_file(path, file, "a refused open");
        host.answer_yes = true;
        expect(document.open(path, host), "open answered Yes");
    }
    expect_bank_shows(document.bank(), file, layout.shift, "the load");
    expect(!document.has_unsaved_changes(), "unsaved changes right after the load");
    host.log.clear();

    // Unchanged sprites write the bytes they came from; one past the end comes out as 0xFF,
    // extending the file. The first save copies the file as it was.
    const std::vector<std::uint8_t> before = file;
    expect(document.save_sprite(current, host), "Save Sprite");
    expect_file(backup, before, "the first save's backup");
    reference_encode(document.bank()[static_cast<std::size_t>(current)].pixels(), current, layout.shift, file);
    reference_padding(layout, before.size(), file);
    expect_file(path, file, "Save Sprite without edits");
    expect(document.save_all(host), "Save All");
    expect_file(path, file, "Save All without edits");

    for (const Edit& e : edits) {
        SpriteRecord& record = document.bank()[static_cast<std::size_t>(e.sprite)];
        record.edit_pixels().at(e.x, e.y) = e.value;
    }
    std::size_t size_before = file.size();
    expect(document.save_sprite(current, host), "Save Sprite after edits");
    reference_encode(document.bank()[static_cast<std::size_t>(current)].pixels(), current, layout.shift, file);
    reference_padding(layout, size_before, file);
    expect_file(path, file, "Save Sprite after edits");
    size_before = file.size();
    for (const Edit& e : edits) {
        reference_encode(document.bank()[static_cast<std::size_t>(e.sprite)].pixels(), e.sprite, layout.shift, file);
    }
    reference_padding(layout, size_before, file);
    expect(document.save_all(host), "Save All after edits");
    expect_file(path, file, "Save All after edits");
    expect_file(backup, before, "later saves, on the backup");
    expect(!document.has_unsaved_changes(), "unsaved changes after Save All");
    expect(host.messages().empty() && host.questions().empty(), "a message or question while saving");

    host.answer_yes = true;
    // An untitled image that the saves made longer keeps the layout it was opened with.
    expect(layout_of(file).shift == layout.shift, "the saved image's size tells another layout");
    expect(document.open(path, host), "opening the saved image again");
    expect_bank_shows(document.bank(), file, layout.shift, "opening the saved image again");
    return 0;
}
