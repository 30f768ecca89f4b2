/*
 * Carries out the drawing tools on the indexed sprite surface and copies the result back into the
 * sprite's record. select_drawing_tools has to run at the press, since later steps draw with the
 * pen and brush it leaves on the surface. The pencil and the fill repaint the surface from the
 * record, draw, read back and ask for a render. Shapes start again from the backdrop saved by
 * begin_shape at each move and leave the render to the caller.
 */
#include "canvas/drawing_tools.h"

#include "canvas/drawing_color.h"
#include "canvas/sprite_surface.h"

namespace vornik {
namespace {

bool in_sprite_area(const SpriteRecord& record, SpritePoint p) {
    // The sprite may be smaller than the 64 x 80 surface, so its own size is the limit.
    return p.column >= 0 && p.row >= 0 && p.column < record.width() && p.row < record.height();
}

std::uint8_t index_of(int color) { return static_cast<std::uint8_t>(color); }

// Puts the sprite on the surface as a render would. Dropping floating pixels at a tool change
// writes the grid without a redraw, and a read-back from an older picture would undo that.
void repaint_surface(Canvas& canvas) {
    const EditorState& state = canvas.state;
    paint_sprite(canvas.sprite_surface, canvas.bank, canvas.document.is_open() ? state.current_sprite : -1);
}

}  // namespace

void select_drawing_tools(Canvas& canvas, int button) {
    const EditorState& state = canvas.state;
    Surface& surface = canvas.sprite_surface;
    const std::uint8_t drawing =
        index_of(button == 1 ? state.secondary_color : state.primary_color);
    // The colour of the button not pressed; only the Background fill mode uses it, for the inside
    // of a shape.
    const std::uint8_t other = index_of(button == 1 ? state.primary_color : state.secondary_color);
    switch (state.current_tool) {
        case Tool::Fill:
            surface.select_brush(Brush::solid(drawing));
            return;
        case Tool::Pencil:
        case Tool::Line:
            // The line size is read once per press, so a change made during a drag takes effect at
            // the next press.
            surface.select_pen({canvas.host.line_size(), drawing});
            return;
        case Tool::Rectangle:
        case Tool::Ellipse:
        case Tool::RoundRect:
            surface.select_pen({canvas.host.line_size(), drawing});
            switch (state.fill_mode) {
                case FillMode::Opaque:
                    surface.select_brush(Brush::solid(drawing));
                    break;
                case FillMode::Transparent:
                    surface.select_brush(Brush::hollow());
                    break;
                case FillMode::Background:
                    surface.select_brush(Brush::solid(other));
                    break;
            }
            return;
        case Tool::Select:
        case Tool::Eyedropper:
            return;
    }
}

void pencil_step(Canvas& canvas, SpritePoint p, int button) {
    EditorState& state = canvas.state;
    SpriteRecord& record = current_record(state, canvas.bank);
    // Outside the sprite the anchor stays where it was, so a stroke that comes back in is joined
    // to it by a straight line.
    if (!in_sprite_area(record, p)) return;
    repaint_surface(canvas);
    canvas.sprite_surface.move_to(state.anchor_x, state.anchor_y);
    canvas.sprite_surface.line_to(p.column, p.row);
    // The next segment starts where this one ended, which keeps a fast stroke unbroken.
    state.anchor_x = p.column;
    state.anchor_y = p.row;
    // Has to come before the single pixel is set below, or the read-back would replace it with the
    // surface's value.
    read_back_sprite(canvas.sprite_surface, canvas.bank, state.current_sprite);
    // A one-pixel segment leaves out its end; the stroke's own pixel is set here.
    record.edit_pixels().at(p.column, p.row) =
        index_of(button == 1 ? state.secondary_color : state.primary_color);
    canvas.host.render_canvas(state.current_sprite);
}

void flood_fill_at(Canvas& canvas, SpritePoint p) {
    const EditorState& state = canvas.state;
    Surface& surface = canvas.sprite_surface;
    repaint_surface(canvas);
    // The value under the pointer is read before the fill and handed to it, so the fill works on
    // the area that shares this value, with the brush chosen at the press.
    surface.ext_flood_fill(p.column, p.row, surface.get_pixel(p.column, p.row));
    read_back_sprite(surface, canvas.bank, state.current_sprite);
    canvas.host.render_canvas(state.current_sprite);
}

void begin_shape(Canvas& canvas, SpritePoint p) {
    EditorState& state = canvas.state;
    state.anchor_x = p.column;
    state.anchor_y = p.row;
    // Keeps the pixels from before the shape, because drag_shape overwrites the record at each
    // move.
    state.backdrop = current_record(state, canvas.bank).pixels();
}

void drag_shape(Canvas& canvas, SpritePoint p) {
    EditorState& state = canvas.state;
    state.cursor_x = p.column;
    state.cursor_y = p.row;
    Surface& surface = canvas.sprite_surface;
    // Removes the shape of the previous move: a drag from (2, 2) to (9, 9) and then back to (5, 5)
    // leaves only the smaller shape.
    paint_grid(surface, state.backdrop);
    switch (state.current_tool) {
        case Tool::Line:
            surface.move_to(state.anchor_x, state.anchor_y);
            surface.line_to(state.cursor_x, state.cursor_y);
            break;
        case Tool::Rectangle:
            surface.rectangle(state.anchor_x, state.anchor_y, state.cursor_x, state.cursor_y);
            break;
        case Tool::Ellipse:
            surface.ellipse(state.anchor_x, state.anchor_y, state.cursor_x, state.cursor_y);
            break;
        case Tool::RoundRect: {
            // Read at each move, so unlike the line size a new radius already shows during the
            // drag.
            const int radius = canvas.host.curve_radius();
            surface.round_rect(state.anchor_x, state.anchor_y, state.cursor_x, state.cursor_y,
                               radius, radius);
            break;
        }
        case Tool::Pencil:
        case Tool::Fill:
        case Tool::Select:
        case Tool::Eyedropper:
            break;
    }
    read_back_sprite(surface, canvas.bank, state.current_sprite);
}

void pick_color(Canvas& canvas, SpritePoint p, int button) {
    const SpriteRecord& record = current_record(canvas.state, canvas.bank);
    if (!in_sprite_area(record, p)) return;
    // The mask keeps the index within 0 to 15, the range set_drawing_color takes; button 0 sets
    // the primary colour and 1 the secondary.
    set_drawing_color(canvas.state, canvas.host, record.pixels().at(p.column, p.row) & 0x0F, button);
}

}  // namespace vornik
