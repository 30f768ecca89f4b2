// Where a sprite appears in the game, in words.

#include <gtest/gtest.h>

#include "rom/group_header.h"
#include "rom/group_texts.h"

namespace vornik {
namespace {

// Three groups (ids are places in the list, as in a read table), sprite 4 filling the pointers
// the cases do not look at: sprite 0 only in group 1, sprite 1 in group 1 (mirrored) and twice
// in group 2, sprite 2 in the ninth pointer of group 0, sprite 3 in none.
SpriteList small_table() {
    SpriteTable table{};
    const auto add_group = [&](int id, std::vector<GroupPointer> pointers) {
        SpriteGroup group{};
        group.id = id;
        group.first_pointer = static_cast<int>(table.pointers.size());
        group.pointer_count = static_cast<int>(pointers.size());
        table.pointers.insert(table.pointers.end(), pointers.begin(), pointers.end());
        table.groups.push_back(group);
    };
    const auto plain = [](int sprite) { return GroupPointer{0x1000, sprite}; };
    const auto mirrored = [](int sprite) { return GroupPointer{0x1000 | kMirroredBit, sprite}; };
    add_group(0, {plain(4), plain(4), plain(4), plain(4), plain(4), plain(4), plain(4), plain(4), plain(2)});
    add_group(1, {plain(4), plain(4), plain(4), plain(4), plain(0), mirrored(1), plain(4), plain(4)});
    add_group(2, {plain(4), plain(4), plain(4), plain(4), plain(4), plain(4), plain(4), plain(4), plain(4), plain(4),
                    plain(4), plain(4), plain(4), plain(1), plain(1), plain(4)});
    return table_list(table);
}

TEST(GroupTexts, NamesAreWordsAndIdsWithoutOneStandAlone) {
    EXPECT_EQ(group_name(1), "Ness");
    EXPECT_EQ(group_name(5), "Ness Robot");
    EXPECT_EQ(group_title(1), "Ness (group 1)");
    EXPECT_EQ(group_title(500), "Group 500");
}

TEST(GroupTexts, EachPointerIsADirectionAndAFrame) {
    const struct {
        int count;
        int pointer;
        const char* text;
    } cases[] = {
        {8, 0, "up, frame 0"},      {8, 5, "down, frame 1"},       {8, 7, "left, frame 1"},
        {9, 8, "ninth frame"},      {16, 8, "up-right, frame 0"},  {16, 15, "up-left, frame 1"},
    };
    for (const auto& c : cases) EXPECT_EQ(pointer_role_text(c.count, c.pointer), c.text) << c.count << " " << c.pointer;
}

TEST(GroupTexts, TheLineTellsTheFirstUseAndHowManyMoreGroups) {
    const SpriteList list = small_table();
    EXPECT_EQ(sprite_place_text(list, 0, -1), "Ness (group 1): down, frame 0");
    EXPECT_EQ(sprite_place_text(list, 1, -1), "Ness (group 1): down, frame 1, mirrored; 1 more group");
    // The group the window shows comes first; two uses in one group count as one group.
    EXPECT_EQ(sprite_place_text(list, 1, 2), "Paula (group 2): down-left, frame 1; 1 more group");
    EXPECT_EQ(sprite_place_text(list, 2, -1), "None (group 0): ninth frame");
    EXPECT_EQ(sprite_place_text(list, 3, -1), "No sprite group uses this sprite");
    EXPECT_EQ(sprite_place_text(catalogue_list(RomLayout::headered()), 0, -1),
              "This image has no sprite table: the built-in catalogue numbers its sprites");
}

}  // namespace
}  // namespace vornik
