#pragma once
// The rectangular selection and its floating pixels. A grabbed selection floats: its pixels
// sit in float_buffer and are stamped over backdrop at every move until they are dropped.
// Points are sprite pixels.

#include "model/editor_state.h"
#include "model/sprite_point.h"

namespace vornik {

class EditorHost;

// Whether the pixel lies in the selection.
bool selection_hit(const EditorState& state, SpritePoint hit);

// Starts an empty selection at the pixel and redraws.
void begin_selection(EditorState& state, EditorHost& host, SpritePoint at);

// Moves the selection's right and bottom to the pixel, clamped to the sprite area, and
// redraws. Left and top stay, so the rectangle may be un-normalised.
void extend_selection(EditorState& state, const SpriteBank& bank, EditorHost& host, SpritePoint at);

// Takes hold of the selection at a press: sets the grab offset and, if it does not float
// yet, takes an undo snapshot and lifts it (the picture is left unchanged). With
// take_backdrop the sprite as it is after the lift becomes the backdrop.
void grab_selection(EditorState& state, SpriteBank& bank, EditorHost& host, SpritePoint at,
                    bool take_backdrop);

// Fills float_buffer from the selected pixels of the sprite, fills their area with
// secondary_color, and sets selection_floating.
void lift_selection(EditorState& state, SpriteBank& bank);

// Fills float_buffer from columns 0..width-1 of rows 0..height-1 of `pixels`, makes the
// selection (0, 0, width, height) and sets selection_floating. The sprite is not touched.
void lift_pixels(EditorState& state, const PixelGrid& pixels, int width, int height);

// Writes the floating pixels into the sprite at the selection, clipped to the sprite area;
// with transparent_selection, pixels of the current secondary_color are left out.
void stamp_floating(const EditorState& state, SpriteBank& bank);

// Puts the floating pixels at the pixel, less the grab offset, over a fresh copy of the
// backdrop; redraws.
void move_floating(EditorState& state, SpriteBank& bank, EditorHost& host, SpritePoint at);

// Stamps over the sprite as it is and ends the floating state. Keeps the selection and
// does not redraw.
void drop_floating(EditorState& state, SpriteBank& bank);

// Drops a floating selection, then empties the selection. Does not redraw.
void end_selection(EditorState& state, SpriteBank& bank);

// The Transparent Selection check box changed to `ticked`: re-stamps a floating selection
// in place under the new rule and redraws.
void set_transparent_selection(EditorState& state, SpriteBank& bank, EditorHost& host,
                               bool ticked);

}  // namespace vornik
