// The original groups as compiled in from their list.

#include <gtest/gtest.h>

#include <numeric>

#include "rom/original_groups.h"

namespace vornik {
namespace {

// Four sample rows are compared field by field, and the total at the end covers the groups that no
// row samples.
TEST(OriginalGroups, CompiledInAsListed) {
    struct Row {
        int id;
        std::string_view name;
        std::uint32_t header_offset;
        int height_tiles, width_byte, size_code, attribute;
        std::array<std::uint8_t, 4> hitbox;
        int bank;
        std::size_t pointers;
        std::uint16_t first_pointer, last_pointer;
    };
    const Row rows[] = {
        {0, "NONE", 0x2F1A7F, 3, 0x20, 5, 0x1A, {8, 8, 8, 8}, 0xD1, 16, 0xCF00, 0xD380},
        {1, "NESS", 0x2F1A7F, 3, 0x20, 5, 0x1A, {8, 8, 8, 8}, 0xD1, 16, 0xCF00, 0xD380},
        {461, "MASTER_CRIMINAL_WORM", 0x2F49F5, 2, 0x20, 0, 0x12, {4, 8, 8, 8}, 0xD4, 8, 0x7900, 0x7A00},
        {463, "BIG_TESSIE_WATER_RING", 0x2F4A27, 2, 0x60, 4, 0x14, {0, 0, 0, 0}, 0xD4, 8, 0x9460, 0x9461},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const OriginalGroup* group = original_group(row.id);
        // The null check has to be an ASSERT, since each later line of the loop reads through the
        // pointer.
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->id, row.id);
        EXPECT_EQ(group->name, row.name);
        EXPECT_EQ(group->header_offset, row.header_offset);
        EXPECT_EQ(group->height_tiles, row.height_tiles);
        EXPECT_EQ(group->width_byte, row.width_byte);
        EXPECT_EQ(group->size_code, row.size_code);
        EXPECT_EQ(group->attribute, row.attribute);
        EXPECT_EQ(group->hitbox, row.hitbox);
        EXPECT_EQ(group->bank, row.bank);
        // The count is asserted before front() and back(), which are undefined on an empty list;
        // each row expects 16 or 8 pointers.
        ASSERT_EQ(group->pointers.size(), row.pointers);
        EXPECT_EQ(group->pointers.front(), row.first_pointer);
        EXPECT_EQ(group->pointers.back(), row.last_pointer);
    }
    // -1 and the count itself are the nearest ids outside the range 0 to count - 1, and both must
    // give null.
    EXPECT_EQ(original_group(-1), nullptr);
    EXPECT_EQ(original_group(kOriginalGroupCount), nullptr);
    // The start value std::size_t{0} sets the type of the whole sum; a plain 0 would add up in
    // int.
    EXPECT_EQ(std::accumulate(original_groups().begin(), original_groups().end(), std::size_t{0},
                              [](std::size_t sum, const OriginalGroup& g) { return sum + g.pointers.size(); }),
              4045u);
}

}  // namespace
}  // namespace vornik
