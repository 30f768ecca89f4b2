/*
 * Runs copy, cut, paste and delete on a sprite and checks the pixels, the selection, the undo
 * history and the exact order of calls the host receives. Copy fills state.clipboard and records
 * its extent in state.clip_rect, where an empty rectangle stands for a whole grid. Paste reads
 * both: a whole grid replaces the picture outright, while a rectangle becomes a floating selection
 * at the top left, with the picture beneath it kept in state.backdrop. Tests clear host.log just
 * before the command they examine, so that setup calls don't enter the comparison.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/clipboard.h"
#include "model/command_ids.h"
#include "model/selection.h"
#include "model/sprite_change.h"
#include "model/tool_selection.h"
#include "model/undo_history.h"
#include "tests/model/model_fixture.h"

namespace vornik::test {
namespace {

// The secondary colour is what Cut and Delete leave behind, hence the 9 in the expected pictures.
// The starting picture is saved before a test edits anything.
class ClipboardTest : public ModelTest {
protected:
    void SetUp() override {
        state.secondary_color = 9;
        original = pixels();
    }
    PixelGrid original;
};

// A whole grid of one colour.
PixelGrid filled(std::uint8_t value) {
    PixelGrid grid;
    grid.bytes.fill(value);
    return grid;
}

TEST_F(ClipboardTest, CopyOfASelectionFillsTheClipboardAndEnablesPaste) {
    drag_select(2, 3, 7, 5);  // 5 x 2 at (2, 3)
    host.log.clear();
    edit_copy(state, bank, host);
    EXPECT_EQ(host.log, (Log{enable_entry(kCommandPaste)}));
    // Rectangles exclude their right and bottom edges, and the stored one is moved to the origin:
    // (2,3)-(7,5) becomes (0,0)-(5,2).
    EXPECT_EQ(state.clip_rect, (Rect{0, 0, 5, 2}));
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 5; ++k) EXPECT_EQ(state.clipboard.at(k, i), original.at(2 + k, 3 + i));
    EXPECT_EQ(state.selection, (Rect{2, 3, 7, 5}));
    EXPECT_EQ(pixels(), original);
    EXPECT_TRUE(invariants());
}

// One Cut of unfloated pixels adds two undo entries, both holding the uncut picture. The first
// undo therefore brings the picture back, and the second changes no pixel but uses up the last
// entry, after which Undo is disabled.
TEST_F(ClipboardTest, CutStoresTwoIdenticalSnapshots) {
    struct Case {
        std::string name;
        std::function<void()> select;
        PixelGrid cut;  // the picture after the Cut
    };
    PixelGrid rect_cut = original;
    for (int m = 3; m < 5; ++m)
        for (int n = 2; n < 7; ++n) rect_cut.at(n, m) = 9;
    const Case cases[] = {
        {"whole sprite", [] {}, filled(9)},
        {"selected rectangle", [&] { drag_select(2, 3, 7, 5); }, rect_cut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit_pixels() = original;
        // The count checked below is absolute, so entries from the previous case must go first.
        reset_undo(state, host);
        c.select();
        host.log.clear();
        edit_cut(state, bank, host);
        EXPECT_EQ(host.log, (Log{enable_entry(kCommandUndo), enable_entry(kCommandUndo),
                                 render_entry(kSmallSprite), render_entry(kSmallSprite),
                                 enable_entry(kCommandPaste)}));
        EXPECT_EQ(pixels(), c.cut);
        EXPECT_EQ(host.rendered.back(), c.cut);
        EXPECT_TRUE(state.selection.empty());
        EXPECT_EQ(state.undo_history.undo_count, 2);
        EXPECT_TRUE(invariants());

        undo(state, bank, host);
        EXPECT_EQ(pixels(), original);
        undo(state, bank, host);
        EXPECT_EQ(pixels(), original);
        EXPECT_FALSE(host.is_command_enabled(kCommandUndo));
    }
}

// Until the button is released, a drag from (7,7) to (3,3) gives the commands no usable rectangle,
// so they act as if nothing were selected.
TEST_F(ClipboardTest, CommandsDuringALeftwardDragActOnTheWholeSprite) {
    struct Case {
        std::string name;
        std::function<void()> command;
        PixelGrid after;
    };
    const Case cases[] = {
        {"delete", [&] { edit_delete(state, bank, host); }, filled(9)},
        {"cut", [&] { edit_cut(state, bank, host); }, filled(9)},
        {"copy", [&] { edit_copy(state, bank, host); }, original},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Delete and Cut leave the grid filled with 9, so each case has to start from the saved
        // picture again.
        edit_pixels() = original;
        press(7, 7);
        move(3, 3);  // the corner is still dragged up and left
        c.command();
        EXPECT_EQ(pixels(), c.after);
        release();
    }
    EXPECT_EQ(state.clipboard, original);  // the last Copy took the whole grid
    EXPECT_EQ(state.clip_rect, Rect{});
}

// With nothing selected, Copy takes the whole grid. Pasting it replaces even the bytes outside the
// small sprite's 32 x 48 area and leaves nothing floating, yet the Select tool's options are still
// shown.
TEST_F(ClipboardTest, PasteOfAWholeGridReplacesEveryByte) {
    state.current_sprite = kLargeSprite;
    const PixelGrid source = pixels();
    edit_copy(state, bank, host);
    state.current_sprite = kSmallSprite;
    reset_sprite_editing(state, host);

    host.log.clear();
    edit_paste(state, bank, host);
    EXPECT_EQ(host.log, (Log{options_entry(Tool::Select), enable_entry(kCommandUndo),
                             render_entry(kSmallSprite)}));
    EXPECT_EQ(pixels(), source);
    EXPECT_TRUE(state.selection.empty());
    EXPECT_FALSE(state.selection_floating);
    EXPECT_TRUE(invariants());
}

TEST_F(ClipboardTest, PasteWithThePencilFloatsAtTheTopLeftUnderTheSelectTool) {
    drag_select(4, 5, 7, 7);  // 3 x 2
    edit_copy(state, bank, host);
    select_tool(state, bank, host, Tool::Pencil);

    host.log.clear();
    edit_paste(state, bank, host);
    EXPECT_EQ(host.log, (Log{options_entry(Tool::Select), enable_entry(kCommandUndo),
                             render_entry(kSmallSprite)}));
    EXPECT_EQ(state.current_tool, Tool::Select);
    EXPECT_TRUE(state.selection_floating);
    EXPECT_TRUE(state.selection_move_mode);
    EXPECT_EQ(state.selection, (Rect{0, 0, 3, 2}));
    // The backdrop is the picture without the pasted pixels; moving or deleting the float relies
    // on it.
    EXPECT_EQ(state.backdrop, original);
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(pixels().at(k, i), original.at(4 + k, 5 + i));
    EXPECT_EQ(host.rendered.back(), pixels());
    EXPECT_TRUE(invariants());

    // Dragged into place over the unchanged picture; Delete instead takes it away again.
    drag_selection(1, 1, 10, 10);
    EXPECT_EQ(state.selection, (Rect{10, 10, 13, 12}));
    EXPECT_TRUE(invariants());
    // Deleting floating pixels only uncovers the backdrop, so the history must not grow.
    const int depth = state.undo_history.undo_count;
    edit_delete(state, bank, host);
    EXPECT_EQ(pixels(), original);
    EXPECT_EQ(state.undo_history.undo_count, depth);
    EXPECT_TRUE(state.selection.empty());
    EXPECT_TRUE(invariants());
}

TEST_F(ClipboardTest, PasteLargerThanTheSpriteClipsAndCopyTakesItAll) {
    state.current_sprite = kLargeSprite;
    const PixelGrid source = pixels();
    // Dragging out the full 64 x 80 differs from selecting nothing: clip_rect is then a real
    // rectangle, so the paste floats and is clipped instead of replacing the grid.
    drag_select(0, 0, 64, 80);
    ASSERT_EQ(state.selection, (Rect{0, 0, 64, 80}));
    edit_copy(state, bank, host);
    end_selection(state, bank);
    state.current_sprite = kSmallSprite;
    reset_sprite_editing(state, host);

    edit_paste(state, bank, host);
    for (int y = 0; y < PixelGrid::kHeight; ++y)
        for (int x = 0; x < PixelGrid::kWidth; ++x) {
            const bool inside = x < 32 && y < 48;
            ASSERT_EQ(pixels().at(x, y), inside ? source.at(x, y) : original.at(x, y)) << x << "," << y;
        }
    EXPECT_TRUE(invariants());

    // Emptying the clipboard proves that the second Copy refills it. The part beyond 32 x 48 isn't
    // in the picture, so it has to come from the floating pixels.
    state.clipboard = PixelGrid{};
    edit_copy(state, bank, host);
    EXPECT_EQ(state.clipboard, source);
    EXPECT_EQ(state.clip_rect, (Rect{0, 0, 64, 80}));
    EXPECT_TRUE(state.selection_floating);
}

TEST_F(ClipboardTest, CutOfFloatingPixels) {
    drag_select(2, 2, 6, 6);
    drag_selection(3, 3, 27, 0);  // to columns 29..32, one of them off the sprite area
    const PixelGrid with_floating = pixels();
    const PixelGrid under = state.backdrop;
    const PixelGrid floating = state.float_buffer;
    const int depth = state.undo_history.undo_count;

    host.log.clear();
    edit_cut(state, bank, host);
    // A Cut of floating pixels adds a single undo entry, against two for a Cut from the picture
    // itself, though it still renders twice.
    EXPECT_EQ(host.log, (Log{enable_entry(kCommandUndo), render_entry(kSmallSprite),
                             render_entry(kSmallSprite), enable_entry(kCommandPaste)}));
    EXPECT_EQ(state.undo_history.undo_count, depth + 1);
    // The entry holds the picture with the float still in place, so undo can show it again.
    EXPECT_EQ(state.undo_history.at(depth), with_floating);
    // The selection moved 27 columns right, from 2..5 to 29..32. Column 32 is outside the sprite,
    // so a copy read from the picture would lose it; the float buffer still has all four columns.
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) EXPECT_EQ(state.clipboard.at(k, i), floating.at(k, i));
    EXPECT_EQ(state.clip_rect, (Rect{0, 0, 4, 4}));
    EXPECT_EQ(pixels(), under);
    EXPECT_TRUE(state.selection.empty());
    EXPECT_FALSE(state.selection_floating);
    EXPECT_TRUE(invariants());
}

TEST_F(ClipboardTest, DeleteOfASelectedRectangle) {
    drag_select(2, 3, 7, 5);
    host.log.clear();
    edit_delete(state, bank, host);
    // One undo entry and one render, and no Paste entry, because Delete leaves the clipboard
    // alone.
    EXPECT_EQ(host.log, (Log{enable_entry(kCommandUndo), render_entry(kSmallSprite)}));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 7 && y >= 3 && y < 5;
            EXPECT_EQ(pixels().at(x, y), inside ? 9 : original.at(x, y));
        }
    EXPECT_TRUE(state.selection.empty());
    EXPECT_TRUE(invariants());
}

// Undo must drop the float along with the pixels; otherwise a selection would remain over a
// picture that no longer contains it.
TEST_F(ClipboardTest, UndoAfterPastePutsBackThePictureAndLeavesNoSelection) {
    drag_select(2, 2, 6, 6);
    edit_copy(state, bank, host);
    end_selection(state, bank);
    edit_paste(state, bank, host);
    undo(state, bank, host);
    EXPECT_EQ(pixels(), original);
    EXPECT_TRUE(state.selection.empty());
    EXPECT_FALSE(state.selection_floating);
    EXPECT_TRUE(invariants());
}

// Resetting the editing state for another sprite must spare the clipboard. The 2 x 2 block copied
// from (2,2) then lands at the origin of the large sprite, so (3,3) arrives at (1,1).
TEST_F(ClipboardTest, ClipboardSurvivesASpriteChange) {
    drag_select(2, 2, 4, 4);
    edit_copy(state, bank, host);
    state.current_sprite = kLargeSprite;
    reset_sprite_editing(state, host);
    EXPECT_EQ(state.clip_rect, (Rect{0, 0, 2, 2}));

    edit_paste(state, bank, host);
    EXPECT_EQ(pixels().at(0, 0), original.at(2, 2));
    EXPECT_EQ(pixels().at(1, 1), original.at(3, 3));
    EXPECT_TRUE(invariants());
}

}  // namespace
}  // namespace vornik::test
