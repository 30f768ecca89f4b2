/*
 * Checks that resetting the editing state after the current sprite has been switched ends a
 * floating selection without changing either sprite's pixels.
 */
#include <gtest/gtest.h>

#include "model/command_ids.h"
#include "model/sprite_change.h"
#include "tests/model/model_fixture.h"

namespace vornik::test {
namespace {

using SpriteChangeTest = ModelTest;

TEST_F(SpriteChangeTest, FloatingPixelsStayInTheSpriteBeingLeft) {
    state.secondary_color = 9;
    drag_select(2, 2, 6, 6);
    drag_selection(3, 3, 6, 7);
    const PixelGrid left_behind = pixels();
    const PixelGrid target = pixels_of(kLargeSprite);

    // The switch comes before the reset, so a reset that stamped or restored pixels would show up
    // in one of the two grids.
    state.current_sprite = kLargeSprite;
    host.log.clear();
    reset_sprite_editing(state, host);
    EXPECT_EQ(host.log, (Log{grey_entry(kCommandUndo)}));
    EXPECT_EQ(state.undo_history.undo_count, 0);
    EXPECT_TRUE(state.selection.empty());
    EXPECT_FALSE(state.selection_floating);
    EXPECT_FALSE(state.selection_move_mode);
    EXPECT_EQ(pixels_of(kSmallSprite), left_behind);
    EXPECT_EQ(pixels_of(kLargeSprite), target);
    EXPECT_TRUE(invariants());
}

}  // namespace
}  // namespace vornik::test
