#include "canvas/current_sprite.h"

#include <gtest/gtest.h>

#include "model/selection.h"
#include "tests/canvas/canvas_fixture.h"

namespace vornik::test {
namespace {

using CurrentSpriteTest = PaintingTest;

// Whatever was under way on the sprite left behind ends, and the new one comes with the
// palette its slot names in the file.
TEST_F(CurrentSpriteTest, SelectingASpriteStartsItAfreshInItsOwnPalette) {
    drag({{1, 1}, {3, 3}});
    use(Tool::Select);
    drag({{2, 2}, {9, 9}});
    move(4, 4);
    press(4, 4);  // lifts the selection, and the button stays down
    ASSERT_TRUE(state.selection_floating);
    host.log.clear();

    select_sprite(canvas, kSmallSprite);

    EXPECT_EQ(state.current_sprite, kSmallSprite);
    EXPECT_EQ(undo_count(), 0);
    EXPECT_TRUE(state.selection.empty());
    EXPECT_FALSE(state.selection_floating);
    EXPECT_FALSE(state.left_drag);
    const Palette16 palette = sample_palette(bank[kSmallSprite].palette_number);
    EXPECT_EQ(state.current_palette, palette);
    EXPECT_EQ(host.log, (Log{grey_entry(kCommandUndo), render_entry(kSmallSprite),
                             indicator_entry(0, palette.color(1)), indicator_entry(1, palette.color(2))}));
    EXPECT_EQ(state.primary_color, 1);
    EXPECT_EQ(state.secondary_color, 2);
}

}  // namespace
}  // namespace vornik::test
