/*
 * Exercises the undo ring through push_undo, undo, redo and reset_undo. Whole pixel grids show
 * whether the right picture came back, and the host's log shows the redraws and the menu items
 * turned on or off. The tests record the picture before each edit, so entry i is what undoing edit
 * i must bring back.
 */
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
    // Keeps the Select tool's handling of selections out of these tests; the one that needs it
    // sets the tool itself.
    UndoTest() { state.current_tool = Tool::Pencil; }

    // One undoable edit the way every command does it: the snapshot first, then the change.
    // Each of the first 256 edits gives a picture of its own.
    void edit(int k) {
        push_undo(state, bank, host);
        // Flipping all four bits changes the pixel whatever its colour was. Edit 17 lands on (1,
        // 1), and edit 256 is back at (0, 0).
        edit_pixels().at(k % 16, k / 16 % 16) ^= 0x0F;
    }
    // The sprite before each of `count` edits, and after the last.
    std::vector<PixelGrid> edits(int count) {
        std::vector<PixelGrid> states;
        for (int i = 0; i < count; ++i) {
            states.push_back(pixels());
            edit(i);
        }
        states.push_back(pixels());
        return states;
    }
    bool can_undo() const { return host.is_command_enabled(kCommandUndo); }
    bool can_redo() const { return host.is_command_enabled(kCommandRedo); }
};

TEST_F(UndoTest, UndoStepsBackThroughTheLastHundredEditsAndRedoForward) {
    constexpr int kEdits = kUndoLimit + 5;  // the five oldest are lost
    const std::vector<PixelGrid> states = edits(kEdits);
    EXPECT_TRUE(can_undo());
    EXPECT_FALSE(can_redo());

    // With a limit of 100 there are 105 edits, and i runs from 104 down to 5: states[5] is the
    // oldest picture still kept.
    for (int i = kEdits - 1; i >= kEdits - kUndoLimit; --i) {
        undo(state, bank, host);
        ASSERT_EQ(pixels(), states[static_cast<std::size_t>(i)]) << "undo back to before edit " << i;
        ASSERT_EQ(host.rendered.back(), pixels());
        ASSERT_TRUE(can_redo());
        ASSERT_TRUE(invariants());
    }
    EXPECT_FALSE(can_undo());
    host.log.clear();
    // One undo too many must do nothing, not even redraw.
    undo(state, bank, host);
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(pixels(), states[kEdits - kUndoLimit]);

    // Starts one entry further on, because the picture shown now is the one the last undo reached.
    for (int i = kEdits - kUndoLimit + 1; i <= kEdits; ++i) {
        redo(state, bank, host);
        ASSERT_EQ(pixels(), states[static_cast<std::size_t>(i)]) << "redo to after edit " << i - 1;
        ASSERT_TRUE(can_undo());
    }
    EXPECT_FALSE(can_redo());
    host.log.clear();
    redo(state, bank, host);
    EXPECT_TRUE(host.log.empty());
}

TEST_F(UndoTest, ItemsChangeOnlyWhenTheirStepsComeOrGo) {
    edit(0);
    edit(1);
    host.log.clear();
    undo(state, bank, host);
    // One step is still left to undo, so only Redo's item changes; the next undo takes the last
    // step and greys Undo.
    EXPECT_EQ(host.log, (Log{render_entry(kSmallSprite), enable_entry(kCommandRedo)}));
    host.log.clear();
    undo(state, bank, host);
    EXPECT_EQ(host.log, (Log{render_entry(kSmallSprite), grey_entry(kCommandUndo)}));
    host.log.clear();
    redo(state, bank, host);
    EXPECT_EQ(host.log, (Log{render_entry(kSmallSprite), enable_entry(kCommandUndo)}));
    host.log.clear();
    redo(state, bank, host);
    EXPECT_EQ(host.log, (Log{render_entry(kSmallSprite), grey_entry(kCommandRedo)}));
}

TEST_F(UndoTest, AnEditAfterUndoForgetsWhatRedoWouldBringBack) {
    // Also where the full ring has wrapped, and the new step lands on a slot Redo held.
    for (const int count : {3, kUndoLimit + 7}) {
        SCOPED_TRACE(count);
        // The round before leaves steps behind, which would shift the count for this one.
        reset_undo(state, host);
        const std::vector<PixelGrid> states = edits(count);
        undo(state, bank, host);
        undo(state, bank, host);
        host.log.clear();
        edit(300);
        // A new step enables Undo even where it was enabled already: of three edits, two undos
        // leave one step.
        EXPECT_EQ(host.log, (Log{enable_entry(kCommandUndo), grey_entry(kCommandRedo)}));
        const PixelGrid after = pixels();
        redo(state, bank, host);
        EXPECT_EQ(pixels(), after);

        undo(state, bank, host);
        // The new edit was made on the picture that two undos had reached. With three edits that
        // is states[1], and the next undo goes on to states[0].
        EXPECT_EQ(pixels(), states[static_cast<std::size_t>(count - 2)]);
        undo(state, bank, host);
        EXPECT_EQ(pixels(), states[static_cast<std::size_t>(count - 3)]);
        EXPECT_TRUE(invariants());
    }
}

TEST_F(UndoTest, SnapshotCoversTheWholeGrid) {
    push_undo(state, bank, host);
    const PixelGrid original = pixels();
    edit_pixels().at(63, 79) = 15;  // outside the 32 x 48 sprite area
    edit_pixels().at(0, 0) = 15;
    const PixelGrid edited = pixels();
    undo(state, bank, host);
    EXPECT_EQ(pixels(), original);
    redo(state, bank, host);
    EXPECT_EQ(pixels(), edited);
}

TEST_F(UndoTest, ResetForgetsBothWays) {
    edit(0);
    edit(1);
    // One undo out of two edits leaves a step each way, so the reset has both items to grey.
    undo(state, bank, host);
    const PixelGrid now = pixels();
    host.log.clear();
    reset_undo(state, host);
    EXPECT_EQ(host.log, (Log{grey_entry(kCommandUndo), grey_entry(kCommandRedo)}));
    undo(state, bank, host);
    redo(state, bank, host);
    EXPECT_EQ(pixels(), now);
}

TEST_F(UndoTest, WithTheSelectToolBothDropAMovedSelectionWithoutStampingIt) {
    state.current_tool = Tool::Select;
    const PixelGrid original = pixels();
    drag_select(2, 2, 6, 6);
    drag_selection(3, 3, 5, 4);
    ASSERT_TRUE(state.selection_floating);
    const PixelGrid moved = pixels();

    undo(state, bank, host);
    EXPECT_EQ(pixels(), original);
    EXPECT_TRUE(state.selection.empty());
    EXPECT_FALSE(state.selection_floating);
    EXPECT_FALSE(state.selection_move_mode);
    EXPECT_TRUE(invariants());
    // Were the floating pixels still held, changing this setting could draw them again over the
    // restored picture.
    set_transparent_selection(state, bank, host, true);
    EXPECT_EQ(pixels(), original);

    // Redo brings the moved pixels back stamped, and ends a selection drawn since.
    drag_select(10, 10, 14, 14);
    ASSERT_FALSE(state.selection.empty());
    redo(state, bank, host);
    EXPECT_EQ(pixels(), moved);
    EXPECT_TRUE(state.selection.empty());
    EXPECT_FALSE(state.selection_floating);
    EXPECT_TRUE(invariants());
}

}  // namespace
}  // namespace vornik::test
