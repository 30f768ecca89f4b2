/*
 * Switches the sprite being edited. The order matters: current_record finds the palette number
 * through current_sprite, and both indicators take their colours from current_palette, which
 * read_palette has to fill first.
 */
#include "canvas/current_sprite.h"

#include "canvas/drawing_color.h"
#include "model/sprite_change.h"
#include "rom/palette_reader.h"

namespace vornik {

void select_sprite(Canvas& canvas, int n) {
    EditorState& state = canvas.state;
    state.current_sprite = n;
    reset_sprite_editing(state, canvas.host);
    canvas.host.render_canvas(n);
    read_palette(canvas.document.file(), canvas.document.layout(), current_record(state, canvas.bank).palette_number,
                 state.current_palette);
    set_drawing_color(state, canvas.host, state.primary_color, 0);
    set_drawing_color(state, canvas.host, state.secondary_color, 1);
}

}  // namespace vornik
