#pragma once
// Cut, Copy, Paste and Delete of the Edit menu. Each acts on the whole sprite, the selected
// rectangle or the floating pixels. The clipboard is the program's own, never the system's.

#include "model/editor_state.h"

namespace vornik {

class EditorHost;

void edit_copy(EditorState& state, const SpriteBank& bank, EditorHost& host);
void edit_cut(EditorState& state, SpriteBank& bank, EditorHost& host);
void edit_paste(EditorState& state, SpriteBank& bank, EditorHost& host);
void edit_delete(EditorState& state, SpriteBank& bank, EditorHost& host);

}  // namespace vornik
