#include <gtest/gtest.h>

#include <vector>

#include "model/command_ids.h"
#include "model/selection.h"
#include "model/undo_history.h"
#include "tests/model/model_fixture.h"

namespace vornik::test {
namespace {

class UndoTest : public ModelTest {
protected:
    // One undoable edit the way every command does it: the snapshot first, then the change.
    void edit(int k) {
        push_undo(state, bank, host);
        edit_pixels().at(k, k) = static_cast<std::uint8_t>(pixels().at(k, k) ^ 0x0F);
    }
};

TEST_F(UndoTest, ThreeUndosStepBackThroughTheLastThreeEdits) {
    state.current_tool = Tool::Pencil;
    std::vector<PixelGrid> before;  // before[i]: the sprite before edit i
    for (int i = 0; i < 4; ++i) {
        before.push_back(pixels());
        edit(i);
    }
    EXPECT_EQ(state.undo_history.undo_depth, 2);
    EXPECT_TRUE(host.is_command_enabled(kCommandUndo));

    for (int i = 3; i >= 1; --i) {
        host.log.clear();
        undo(state, bank, host);
        EXPECT_EQ(pixels(), before[static_cast<std::size_t>(i)]) << "undo back to before edit " << i;
        EXPECT_EQ(host.rendered.back(), pixels());
        EXPECT_EQ(state.undo_history.undo_slots[2], pixels());  // rotated out of reach
        EXPECT_EQ(host.is_command_enabled(kCommandUndo), i > 1);
        EXPECT_TRUE(invariants());
    }
    // Only the third Undo empties the history and greys the item, after the redraw.
    EXPECT_EQ(host.log, (Log{render_entry(kSmallSprite), grey_entry(kCommandUndo)}));
    EXPECT_FALSE(host.is_command_enabled(kCommandUndo));

    host.log.clear();
    undo(state, bank, host);
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(pixels(), before[1]);
}

TEST_F(UndoTest, SnapshotCoversTheWholeGrid) {
    push_undo(state, bank, host);
    const PixelGrid original = pixels();
    edit_pixels().at(63, 79) = 15;  // outside the 32 x 48 sprite area
    edit_pixels().at(0, 0) = 15;
    undo(state, bank, host);
    EXPECT_EQ(pixels(), original);
}

TEST_F(UndoTest, PushAfterUndoKeepsTheRemainingSnapshots) {
    state.current_tool = Tool::Pencil;
    const PixelGrid s0 = pixels();
    edit(0);
    const PixelGrid s1 = pixels();
    edit(1);
    undo(state, bank, host);  // back to s1, depth 0
    edit(2);
    undo(state, bank, host);
    EXPECT_EQ(pixels(), s1);
    undo(state, bank, host);
    EXPECT_EQ(pixels(), s0);
    EXPECT_FALSE(host.is_command_enabled(kCommandUndo));
}

TEST_F(UndoTest, ResetForgetsTheHistory) {
    edit(0);
    const PixelGrid edited = pixels();
    host.log.clear();
    reset_undo(state, host);
    EXPECT_EQ(host.log, (Log{grey_entry(kCommandUndo)}));
    undo(state, bank, host);
    EXPECT_EQ(pixels(), edited);
}

TEST_F(UndoTest, WithTheSelectToolDropsAMovedSelectionWithoutStampingIt) {
    const PixelGrid original = pixels();
    drag_select(2, 2, 6, 6);
    drag_selection(3, 3, 5, 4);
    ASSERT_TRUE(state.selection_floating);

    undo(state, bank, host);
    EXPECT_EQ(pixels(), original);
    EXPECT_TRUE(state.selection.empty());
    EXPECT_FALSE(state.selection_floating);
    EXPECT_FALSE(state.selection_move_mode);
    EXPECT_TRUE(invariants());

    set_transparent_selection(state, bank, host, true);
    EXPECT_EQ(pixels(), original);
}

}  // namespace
}  // namespace vornik::test
