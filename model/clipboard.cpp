/*
 * Moves pixels between the current sprite, the floating buffer and the clipboard. Copy, Cut and
 * Delete act on whatever edit_target picks from the state at that moment. The clipboard is a grid
 * plus clip_rect, and the two are written together: an empty clip_rect means a whole sprite, which
 * Paste writes over the current one, while a non-empty one makes Paste float a block of that size.
 */
#include "model/clipboard.h"

#include "model/command_ids.h"
#include "model/edit_target.h"
#include "model/editor_host.h"
#include "model/selection.h"
#include "model/tool_selection.h"

namespace vornik {

namespace {

// Writes only the top-left w x h pixels of `to`; the rest keeps its old contents, so the reader
// needs the size as well, which for the clipboard is in clip_rect.
void copy_rows(const PixelGrid& from, int left, int top, int w, int h, PixelGrid& to) {
    for (int i = 0; i < h; ++i) {
        for (int k = 0; k < w; ++k) to.at(k, i) = from.at(left + k, top + i);
    }
}

// Fills the clipboard from the command's target; the Paste item is the caller's.
void copy_to_clipboard(EditorState& state, const SpriteBank& bank) {
    const Rect& sel = state.selection;
    switch (edit_target(state)) {
        case EditTarget::WholeSprite:
            state.clipboard = current_record(state, bank).pixels();
            state.clip_rect.set_empty();
            return;
        case EditTarget::Rectangle:
            copy_rows(current_record(state, bank).pixels(), sel.left, sel.top, sel.width(), sel.height(),
                      state.clipboard);
            break;
        case EditTarget::Floating:
            // All of them, also those lying off the sprite area.
            copy_rows(state.float_buffer, 0, 0, sel.width(), sel.height(), state.clipboard);
            break;
    }
    // Only the size is kept, not the position, since the block now starts at the grid's top-left
    // corner.
    state.clip_rect = Rect{0, 0, sel.width(), sel.height()};
}

}  // namespace

void edit_copy(EditorState& state, const SpriteBank& bank, EditorHost& host) {
    copy_to_clipboard(state, bank);
    host.enable_command(kCommandPaste, true);
}

void edit_cut(EditorState& state, SpriteBank& bank, EditorHost& host) {
    push_undo(state, bank, host);
    // The copy has to come before edit_delete, which empties a selection and overwrites or
    // discards its pixels.
    copy_to_clipboard(state, bank);
    edit_delete(state, bank, host);
    host.render_canvas(state.current_sprite);
    host.enable_command(kCommandPaste, true);
}

void edit_delete(EditorState& state, SpriteBank& bank, EditorHost& host) {
    PixelGrid& pixels = current_record(state, bank).edit_pixels();
    const auto background = static_cast<std::uint8_t>(state.secondary_color);
    switch (edit_target(state)) {
        case EditTarget::WholeSprite:
            push_undo(state, bank, host);
            pixels.bytes.fill(background);
            break;
        case EditTarget::Floating:
            // The floating pixels are discarded; what lies under them stays.
            state.selection_floating = false;
            state.selection_move_mode = false;
            // The backdrop is the picture without the floating pixels, so writing it back takes
            // them out of the sprite.
            pixels = state.backdrop;
            state.selection.set_empty();
            break;
        case EditTarget::Rectangle: {
            push_undo(state, bank, host);
            const Rect& sel = state.selection;
            for (int m = sel.top; m < sel.bottom; ++m) {
                for (int n = sel.left; n < sel.right; ++n) pixels.at(n, m) = background;
            }
            // Emptied only after the loop, because sel refers to this same rectangle.
            state.selection.set_empty();
            break;
        }
    }
    host.render_canvas(state.current_sprite);
}

void edit_paste(EditorState& state, SpriteBank& bank, EditorHost& host) {
    if (!state.clip_rect.empty()) {
        paste_pixels(state, bank, host, state.clipboard, state.clip_rect.width(), state.clip_rect.height());
        return;
    }
    select_tool(state, bank, host, Tool::Select);
    push_undo(state, bank, host);
    current_record(state, bank).edit_pixels() = state.clipboard;
    host.render_canvas(state.current_sprite);
}

// The size is passed apart from the grid, which may hold unrelated pixels beyond the block.
void paste_pixels(EditorState& state, SpriteBank& bank, EditorHost& host, const PixelGrid& pixels, int width,
                  int height) {
    select_tool(state, bank, host, Tool::Select);
    push_undo(state, bank, host);
    lift_pixels(state, pixels, width, height);
    state.selection_move_mode = true;
    // Grabbed and moved at the top-left pixel: the pixels float at the top-left corner.
    grab_selection(state, bank, host, {0, 0}, true);
    move_floating(state, bank, host, {0, 0});
}

}  // namespace vornik
