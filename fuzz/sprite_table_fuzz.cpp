// Following the game's own sprite table in images made from the sample by patching its code
// references, its table and its headers with the input's bytes (and cutting or lengthening
// it): the reading from memory and the reading from the file agree, and a table that is
// followed holds what the table's bytes say, worked out here again: every group's pointers
// name sprites of the group's size at the places their words give, inside the image and one
// bank, the sprites lie in file order without overlapping, and each takes the palette of the
// lowest-numbered group that uses it.

#include <algorithm>
#include <array>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "fuzz/patched_image.h"
#include "rom/group_header.h"
#include "rom/rom_file.h"
#include "rom/sprite_table.h"
#include "tools/sample_image.h"

namespace vornik::fuzz {
namespace {

constexpr std::uint32_t kBank = 0x10000;
// Where the patches go, without the copier header: the code references, the table and the
// headers after it, and anywhere.
constexpr std::array<std::pair<std::uint32_t, std::uint32_t>, 3> kPatchedRanges = {{
    {0x1DF0, 0x7AA0},
    {0x2F133F, 0x2F4A40},
    {0, 0x300000},
}};

// The image and its file; each starts from the sample, and the file is written only where
// this input or the last one changed it.
const PatchedImage& make_image(InputReader& input, RomLayout& layout) {
    static PatchedImage images[] = {{make_sample_image(RomLayout::headerless()), scratch_dir() + "/table.smc"},
                                    {make_sample_image(RomLayout::headered()), scratch_dir() + "/table-headered.smc"}};
    const bool headered = input.take(1) & 1;
    layout = headered ? RomLayout::headered() : RomLayout::headerless();
    PatchedImage& image = images[headered ? 1 : 0];
    image.reset();
    for (int patches = input.pick(0, 12); patches > 0; --patches) {
        const auto [from, to] = kPatchedRanges[static_cast<std::size_t>(input.pick(0, 2))];
        const std::uint32_t at = layout.header_bytes() + from + input.take(3) % (to - from);
        image.patch(at, input.take_span(input.pick(1, 16)));
    }
    const std::size_t size = image.bytes().size();
    switch (input.pick(0, 3)) {
        case 1: image.resize(size - input.take(3) % 0x200000, 0); break;  // cut short
        case 2: image.resize(size + input.take(3) % 0x180000, 0xFF); break;  // expanded
        default: break;
    }
    image.write();
    return image;
}

// The bank a file offset lies in, counted without the copier header.
std::uint32_t bank_of_offset(std::uint32_t offset, RomLayout layout) { return (offset - layout.header_bytes()) / kBank; }

void expect_sound(const SpriteTable& table, std::size_t image_size, RomLayout layout) {
    // The sprites: in file order, apart, inside the image and one bank.
    for (std::size_t i = 0; i < table.sprites.size(); ++i) {
        const ListedSprite& s = table.sprites[i];
        const std::uint64_t end = std::uint64_t{s.offset} + 32u * s.width_tiles * s.height_tiles;
        expect(s.width_tiles > 0 && s.height_tiles > 0, "a sprite without a size");
        expect(end <= image_size, "a sprite past the end of the image");
        expect(bank_of_offset(s.offset, layout) == bank_of_offset(static_cast<std::uint32_t>(end - 1), layout),
               "a sprite across a bank");
        if (i > 0) {
            const ListedSprite& p = table.sprites[i - 1];
            expect(p.offset + 32u * p.width_tiles * p.height_tiles <= s.offset, "sprites out of order or overlapping");
        }
    }
    // The groups: every pointer names a sprite of the group's size where its word says.
    std::vector<int> lowest_group(table.sprites.size(), -1);
    for (const SpriteGroup& group : table.groups) {
        expect(group.pointer_count >= 1 && group.pointer_count <= kMaxGroupPointers, "a group's pointer count");
        expect(size_code_agrees(static_cast<std::uint8_t>(group.size_code), static_cast<std::uint8_t>(group.height_tiles),
                                static_cast<std::uint8_t>(group.width_tiles << 4)),
               "a size code that disagrees");
        for (const GroupPointer& pointer : table.pointers_of(group)) {
            expect(pointer.sprite >= 0 && pointer.sprite < static_cast<int>(table.sprites.size()), "a pointer to no sprite");
            const ListedSprite& s = table.sprites[static_cast<std::size_t>(pointer.sprite)];
            expect(s.width_tiles == group.width_tiles && s.height_tiles == group.height_tiles, "a sprite of another size");
            expect((s.offset - layout.header_bytes()) % kBank == graphics_address(pointer.word), "a sprite at another place");
            int& lowest = lowest_group[static_cast<std::size_t>(pointer.sprite)];
            if (lowest < 0) lowest = group.id;
        }
    }
    for (std::size_t i = 0; i < table.sprites.size(); ++i) {
        const int group = lowest_group[i];
        expect(group >= 0, "a sprite no group uses");
        expect(table.sprites[i].palette == table.groups[static_cast<std::size_t>(group)].palette,
               "a palette not the lowest group's");
    }
}

}  // namespace
}  // namespace vornik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vornik;
    using namespace vornik::fuzz;
    InputReader input({data, size});
    RomLayout layout = RomLayout::headered();
    const PatchedImage& patched = make_image(input, layout);
    const std::vector<std::uint8_t>& image = patched.bytes();
    const TableReading from_memory = read_sprite_table(image, layout);

    RomFile file;
    expect(static_cast<bool>(file.open(patched.path(), RomFile::Access::read_only, RomFile::Lock::none)), "the image cannot be opened");
    const TableReading from_file = read_sprite_table(file, layout);
    expect(from_memory.fault == from_file.fault && from_memory.group == from_file.group, "memory and file give other faults");
    expect(from_memory.table == from_file.table, "memory and file follow other tables");
    expect(from_memory.table.has_value() == (from_memory.fault == TableFault::none), "a fault with a table, or neither");
    if (from_memory.table) expect_sound(*from_memory.table, image.size(), layout);
    return 0;
}
