#pragma once
// Cut, Copy, Paste and Delete of the Edit menu. Each acts on the whole sprite, the selected
// rectangle or the floating pixels. The clipboard here is the program's own; the window puts a
// picture of each copy on the system's as well.

#include "model/editor_state.h"

namespace vornik {

class EditorHost;

void edit_copy(EditorState& state, const SpriteBank& bank, EditorHost& host);
void edit_cut(EditorState& state, SpriteBank& bank, EditorHost& host);
void edit_paste(EditorState& state, SpriteBank& bank, EditorHost& host);
void edit_delete(EditorState& state, SpriteBank& bank, EditorHost& host);

// Places columns 0..width-1 of rows 0..height-1 of `pixels` in the current sprite as Paste
// places a copied selection: undoable, floating at the top-left under the Select tool, cut at
// the sprite's edge on the screen. The clipboard is left alone.
void paste_pixels(EditorState& state, SpriteBank& bank, EditorHost& host, const PixelGrid& pixels, int width,
                  int height);

}  // namespace vornik
