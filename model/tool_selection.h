#pragma once
// Changing the active tool, as the tool buttons and Paste do.

#include "model/editor_state.h"

namespace vornik {

class EditorHost;

// Makes `tool` current, drops a floating selection where it is, removes the selection and
// shows the tool's option controls. Also when `tool` is already current. Does not redraw
// and leaves the tool buttons alone.
void select_tool(EditorState& state, SpriteBank& bank, EditorHost& host, Tool tool);

}  // namespace vornik
