#include "model/tool_selection.h"

#include "model/editor_host.h"
#include "model/selection.h"

namespace vornik {

void select_tool(EditorState& state, SpriteBank& bank, EditorHost& host, Tool tool) {
    state.current_tool = tool;
    end_selection(state, bank);
    host.show_tool_options(tool);
}

}  // namespace vornik
