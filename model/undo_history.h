#pragma once
// Up to three snapshots of the current sprite's whole grid. An undoable command takes one
// before it changes the pixels; selecting another sprite forgets them. There is no redo.

#include <array>

#include "rom/sprite_bank.h"

namespace vornik {

struct EditorState;
class EditorHost;

struct UndoHistory {
    std::array<PixelGrid, 3> undo_slots{};  // slot 0 is the newest
    int undo_depth = -1;                    // valid snapshots minus one: -1 when empty, at most 2
};

// Stores the current sprite's pixels as the newest snapshot and enables Undo. The pixels are
// unchanged: the edit that follows marks the sprite.
void push_undo(EditorState& state, const SpriteBank& bank, EditorHost& host);

// Empties the history and greys Undo. The slots keep their bytes but are unreachable.
void reset_undo(EditorState& state, EditorHost& host);

// The Undo command: restores the newest snapshot into the current sprite and redraws.
// With the Select tool it also ends the selection without stamping it.
void undo(EditorState& state, SpriteBank& bank, EditorHost& host);

}  // namespace vornik
