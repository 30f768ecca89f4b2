/*
 * Checks what select_tool does to a selection: it ends, moved pixels stay where they were dropped,
 * and no undo step is added. The host's log shows the order, first a redraw if there was a
 * selection to take off, then the tool's options.
 */
#include <gtest/gtest.h>

#include "model/selection.h"
#include "model/tool_selection.h"
#include "tests/model/model_fixture.h"

namespace vornik::test {
namespace {

using ToolSelectionTest = ModelTest;

TEST_F(ToolSelectionTest, ChangingTheToolDropsFloatingPixelsWhereTheyAre) {
    state.secondary_color = 9;
    // Choosing Select while it is already current must end the selection as well.
    for (const Tool tool : {Tool::Pencil, Tool::Select}) {
        SCOPED_TRACE(static_cast<int>(tool));
        // The first round leaves Pencil current. Select is put back directly, so that select_tool
        // runs only where it is tested.
        state.current_tool = Tool::Select;
        drag_select(2, 2, 6, 6);
        drag_selection(3, 3, 6, 7);
        const PixelGrid shown = pixels();
        const int depth = state.undo_history.undo_count;

        host.log.clear();
        select_tool(state, bank, host, tool);
        // A redraw without the outline, no snapshot.
        EXPECT_EQ(host.log, (Log{render_entry(state.current_sprite), options_entry(tool)}));
        EXPECT_EQ(state.current_tool, tool);
        EXPECT_EQ(pixels(), shown);
        EXPECT_EQ(state.undo_history.undo_count, depth);
        EXPECT_TRUE(state.selection.empty());
        EXPECT_FALSE(state.selection_floating);
        EXPECT_FALSE(state.selection_move_mode);
        EXPECT_TRUE(invariants());
    }
}

TEST_F(ToolSelectionTest, ChangingTheToolRemovesADrawnSelectionFromTheCanvas) {
    drag_select(2, 2, 6, 6);
    const PixelGrid before = pixels();
    host.log.clear();
    select_tool(state, bank, host, Tool::Fill);
    EXPECT_TRUE(state.selection.empty());
    // A selection that was drawn but not moved has lifted nothing, so the picture stays the same.
    EXPECT_EQ(pixels(), before);
    EXPECT_EQ(host.log, (Log{render_entry(state.current_sprite), options_entry(Tool::Fill)}));
    EXPECT_TRUE(invariants());

    // Without a selection there is nothing to take off the canvas.
    host.log.clear();
    select_tool(state, bank, host, Tool::Pencil);
    EXPECT_EQ(host.log, (Log{options_entry(Tool::Pencil)}));
}

}  // namespace
}  // namespace vornik::test
