#pragma once
// The last kUndoLimit states of the current sprite's whole grid, each taken before an edit,
// and the states Undo stepped back from, which Redo brings back until the next edit. An
// undoable command takes a snapshot before it changes the pixels; selecting another sprite
// forgets them all.

#include <vector>

#include "rom/sprite_bank.h"

namespace vornik {

struct EditorState;
class EditorHost;

inline constexpr int kUndoLimit = 100;

struct UndoHistory {
    // The sprite's states in the order they were left, oldest first: positions 0 to
    // undo_count - 1 lie behind the current pixels, the redo_count after them ahead. A ring
    // of at most kUndoLimit grids, grown as snapshots come; 100 grids are half a megabyte.
    std::vector<PixelGrid> steps;
    int first = 0;  // where position 0 lies in steps, once the ring is full
    int undo_count = 0;
    int redo_count = 0;

    PixelGrid& at(int position) { return steps[static_cast<std::size_t>((first + position) % kUndoLimit)]; }
    const PixelGrid& at(int position) const {
        return steps[static_cast<std::size_t>((first + position) % kUndoLimit)];
    }
};

// Stores the current sprite's pixels as the newest snapshot, forgets the states Redo could
// bring back and enables Undo. The pixels are unchanged: the edit that follows marks the
// sprite. With kUndoLimit snapshots held, the oldest is lost.
void push_undo(EditorState& state, const SpriteBank& bank, EditorHost& host);

// Empties the history and greys Undo and Redo.
void reset_undo(EditorState& state, EditorHost& host);

// The Undo command: restores the newest snapshot into the current sprite and redraws; the
// pixels it replaces are what Redo brings back. With the Select tool it also ends the
// selection without stamping it.
void undo(EditorState& state, SpriteBank& bank, EditorHost& host);

// The Redo command: brings back the state the last Undo stepped back from, the same way.
void redo(EditorState& state, SpriteBank& bank, EditorHost& host);

}  // namespace vornik
