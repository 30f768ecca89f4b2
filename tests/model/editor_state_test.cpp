/*
 * Checks the starting values of a new EditorState, the numbers behind the tool and fill
 * enumerators, the mapping from canvas to sprite coordinates, and the edge rules of Rect.
 */
#include <gtest/gtest.h>

#include "model/editor_state.h"
#include "tests/model/printers.h"

namespace vornik {
namespace {

TEST(EditorStateTest, StartsFromTheInitialValues) {
    EditorState state;
    EXPECT_EQ(state.zoom, 4);
    EXPECT_EQ(state.current_sprite, 0);
    EXPECT_EQ(state.primary_color, 0);
    EXPECT_EQ(state.secondary_color, 0);
    EXPECT_EQ(state.current_tool, Tool::Pencil);
    EXPECT_EQ(state.fill_mode, FillMode::Opaque);
    EXPECT_FALSE(state.transparent_selection);
    EXPECT_TRUE(state.selection.empty());
    EXPECT_FALSE(state.selection_floating);
    EXPECT_FALSE(state.selection_move_mode);
    EXPECT_EQ(state.clip_rect, Rect{});
    EXPECT_EQ(state.clipboard, PixelGrid{});
    // The counter starts one below zero; invariants_hold accepts -1 to 2.
    EXPECT_EQ(state.undo_history.undo_depth, -1);
    EXPECT_TRUE(state.sprite_edit_sync);
    EXPECT_FALSE(state.main_window_ready);
}

TEST(EditorStateTest, EnumerationsKeepTheirNumbers) {
    EXPECT_EQ(static_cast<int>(Tool::Pencil), 0);
    EXPECT_EQ(static_cast<int>(Tool::RoundRect), 5);
    EXPECT_EQ(static_cast<int>(Tool::Select), 6);
    EXPECT_EQ(static_cast<int>(Tool::Eyedropper), 7);
    EXPECT_EQ(static_cast<int>(FillMode::Transparent), 1);
    EXPECT_EQ(static_cast<int>(FillMode::Background), 2);
}

TEST(CanvasMappingTest, TruncatesTowardZero) {
    struct Case {
        int client;
        int sprite;
    };
    // The cases fit (client - 2) / 4 with C++ integer division. 5 gives 3 / 4 = 0 and 6 gives 4 /
    // 4 = 1, while -1 gives -3 / 4 = 0, where rounding down would give -1.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 0}, Case{5, 0}, Case{6, 1}, Case{-1, 0},
                         Case{-2, -1}, Case{-3, -1}, Case{257, 63}}) {
        EXPECT_EQ(canvas_to_sprite(c.client, 4), c.sprite) << "client " << c.client;
    }
}

TEST(RectTest, DraggedBackwardsIsEmptyUntilNormalised) {
    Rect r{7, 9, 3, 2};
    EXPECT_TRUE(r.empty());
    EXPECT_FALSE(r.contains(4, 4));
    r.normalize();
    EXPECT_EQ(r, (Rect{3, 2, 7, 9}));
    EXPECT_FALSE(r.empty());
    EXPECT_TRUE(r.contains(3, 2));
    EXPECT_FALSE(r.contains(7, 2));  // right and bottom are outside
    EXPECT_FALSE(r.contains(3, 9));
    // Zero height alone makes a rectangle empty, though this one is 4 wide.
    EXPECT_TRUE((Rect{3, 2, 7, 2}).empty());
}

}  // namespace
}  // namespace vornik
