#pragma once
// Changing the active tool, as the tool buttons and Paste do.

#include "model/editor_state.h"

namespace vornik {

class EditorHost;

// Makes `tool` current, drops a floating selection where it is, removes the selection
// (redrawing the canvas without it) and shows the tool's option controls. Also when `tool`
// is already current. Leaves the tool buttons alone.
void select_tool(EditorState& state, SpriteBank& bank, EditorHost& host, Tool tool);

}  // namespace vornik
