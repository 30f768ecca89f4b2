#pragma once
// The one record of editing state. Operations read and write its fields directly; it has no
// behaviour of its own. The application owns one for the whole run, each test its own.

#include "model/rect.h"
#include "model/tool.h"
#include "model/undo_history.h"
#include "rom/sprite_bank.h"

namespace vornik {

struct EditorState {
    int current_sprite = 0;

    // Colour indices of the left and right button. The right one doubles as the background:
    // it fills lifted and deleted areas and is the see-through colour of a transparent selection.
    int primary_color = 0;
    int secondary_color = 0;
    Palette16 current_palette{};  // the current sprite's palette as read from the image

    Tool current_tool = Tool::Pencil;
    FillMode fill_mode = FillMode::Opaque;
    bool transparent_selection = false;  // check box 1067

    bool left_drag = false;
    bool right_drag = false;

    // Sprite pixels. The pencil's previous point or a shape's first corner; for the Select
    // tool the grab offset (pointer minus the selection's top-left at the press).
    int anchor_x = 0;
    int anchor_y = 0;
    int cursor_x = 0;  // a shape's second corner
    int cursor_y = 0;

    Rect selection{};  // sprite pixels; empty means none, and commands act on the whole sprite
    bool selection_floating = false;   // tested by every operation but the mouse handlers
    bool selection_move_mode = false;  // set and cleared with selection_floating; mouse handlers test this
    PixelGrid float_buffer{};  // floating pixels in columns 0..w-1 of rows 0..h-1
    PixelGrid backdrop{};      // the picture under the floating pixels or the shape being dragged

    PixelGrid clipboard{};
    Rect clip_rect{};  // (0, 0, w, h) after a Cut or Copy of a selection; empty for a whole grid

    UndoHistory undo_history{};
};

// The current sprite's record; current_sprite always lies in 0..1143.
inline SpriteRecord& current_record(const EditorState& state, SpriteBank& bank) {
    return bank[static_cast<std::size_t>(state.current_sprite)];
}
inline const SpriteRecord& current_record(const EditorState& state, const SpriteBank& bank) {
    return bank[static_cast<std::size_t>(state.current_sprite)];
}

}  // namespace vornik
