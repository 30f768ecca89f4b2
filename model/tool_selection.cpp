#include "model/tool_selection.h"

#include "model/editor_host.h"
#include "model/selection.h"

namespace vornik {

void select_tool(EditorState& state, SpriteBank& bank, EditorHost& host, Tool tool) {
    state.current_tool = tool;
    const bool had_selection = state.selection_floating || state.selection != Rect{};
    end_selection(state, bank);
    // Its outline must not stay on the canvas.
    if (had_selection) host.render_canvas(state.current_sprite);
    host.show_tool_options(tool);
}

}  // namespace vornik
