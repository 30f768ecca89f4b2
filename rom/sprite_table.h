#pragma once
// The game's own table of overworld sprite groups, followed in an image: where the game's code
// says the table lies, each group's header and pointers, and the distinct graphics they name.
// A table that fails any check is not followed at all, and the reading says which check failed.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "rom/rom_file.h"
#include "rom/rom_layout.h"

namespace vornik {

// Where the game's code loads the table's address (offsets without the copier header), each
// the instruction pair LDA #low word; STA dp; LDA #bank; STA dp+2: A9 lo hi 85 dp A9 bank 00 85 dp+2.
inline constexpr std::array<std::uint32_t, 5> kTableReferenceOffsets = {0x1DF9, 0x1E79, 0x1FE0, 0x7A8B, 0x4B1D0};
inline constexpr std::uint32_t kTableReferenceBytes = 10;
// Where the original game keeps the table; taken when no reference has the instruction's shape.
inline constexpr std::uint32_t kOriginalTableAddress = 0xEF133F;
// An entry: the header's 24-bit address, low byte first, then a zero byte.
inline constexpr std::uint32_t kTableEntryBytes = 4;
// The table holds no count; these bound what a reading takes for one.
inline constexpr int kMaxGroups = 4096;
inline constexpr int kMaxGroupPointers = 64;

// One pointer of a group: the graphics it names, drawn mirrored left to right where its word
// has the mirror bit.
struct GroupPointer {
    std::uint16_t word;  // as stored
    int sprite;          // the listed sprite it names

    bool operator==(const GroupPointer&) const = default;
};

// One distinct graphic: the bytes of a sprite of width x height tiles at `offset`.
struct ListedSprite {
    std::uint32_t offset;  // in the file, in the image's layout
    int width_tiles;
    int height_tiles;
    int palette;  // 0..7: that of the lowest-numbered group that uses it

    bool operator==(const ListedSprite&) const = default;
};

struct SpriteGroup {
    int id;
    std::uint32_t header_offset;  // in the file, in the image's layout
    int width_tiles;
    int height_tiles;
    int size_code;
    int palette;
    std::uint8_t attribute;
    // Its pointers: SpriteTable::pointers from `first_pointer` on.
    int first_pointer;
    int pointer_count;

    bool operator==(const SpriteGroup&) const = default;
};

// Every group's pointers lie in one block, each group naming its range: a block for each group
// would cost much of a reading.
struct SpriteTable {
    std::uint32_t table_offset;  // in the file, in the image's layout
    std::vector<SpriteGroup> groups;     // by id, from 0
    std::vector<ListedSprite> sprites;   // in file order
    std::vector<GroupPointer> pointers;  // group after group

    std::span<const GroupPointer> pointers_of(const SpriteGroup& group) const {
        return std::span(pointers).subspan(static_cast<std::size_t>(group.first_pointer),
                                           static_cast<std::size_t>(group.pointer_count));
    }

    bool operator==(const SpriteTable&) const = default;
};

// Where a listed sprite is used.
struct SpriteUse {
    int group;
    int pointer;  // its index within the group's pointers
    bool mirrored;

    bool operator==(const SpriteUse&) const = default;
};

// Why a table is not followed.
enum class TableFault {
    none,
    unreadable,                   // reading the file failed
    code_references_disagree,     // they name different addresses, or only some have the shape
    table_outside_image,          // the image does not hold the address they name
    no_groups,                    // the first entry is no pointer to a header in the image
    pointer_count_out_of_range,   // the distance to the next header leaves 0 or too many pointers
    pointer_array_crosses_bank,
    pointer_array_outside_image,
    size_code_disagrees,          // with the header's height and width bytes
    graphics_bank_outside_image,
    graphic_crosses_bank,
    graphic_outside_image,
    graphics_overlap,             // two pointers name overlapping bytes with another extent or shape
};

struct TableReading {
    std::optional<SpriteTable> table;     // when followed
    TableFault fault = TableFault::none;  // when not
    int group = -1;                       // a group the failed check was about, where there is one
};

// The pointers that name listed sprite `sprite`, by group then pointer. Worked out when asked:
// an index of them all would cost every reading for a question asked of one sprite at a time.
std::vector<SpriteUse> uses_of(const SpriteTable& table, int sprite);

// The table of `image`, a whole image of `layout` held in memory.
TableReading read_sprite_table(std::span<const std::uint8_t> image, RomLayout layout);
// The same, reading the open `file`.
TableReading read_sprite_table(const RomFile& file, RomLayout layout);

}  // namespace vornik
