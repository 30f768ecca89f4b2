/*
 * Composes the canvas and preview pictures and answers where the pointer acts and which cursor it
 * gets. compose_canvas first calls canvas_damage, which also paints the sprite surface that
 * magnify reads. Within the damaged part it then draws from back to front: panel, magnified
 * sprite, outline. The shown record is updated last, because the damage and the choice of preview
 * path both depend on its old values.
 */
#include "canvas/canvas_view.h"

#include <algorithm>

#include "canvas/canvas_mapping.h"
#include "canvas/sprite_picture.h"
#include "canvas/sunken_edge.h"
#include "canvas/tool_traits.h"
#include "gfx/block_copy.h"
#include "model/selection.h"

namespace vornik {
namespace {

constexpr std::uint32_t kGreyPixel = screen_pixel(kCanvasGrey);
constexpr std::uint32_t kWhitePixel = screen_pixel(0xFFFFFF);

// The magnified surface, which covers its whole block of the canvas.
constexpr Rect kSpriteBlock{sprite_to_canvas(0), sprite_to_canvas(0), sprite_to_canvas(PixelGrid::kWidth),
                            sprite_to_canvas(PixelGrid::kHeight)};

bool inside(const Rect& part, const Rect& whole) {
    return part.left >= whole.left && part.top >= whole.top && part.right <= whole.right &&
           part.bottom <= whole.bottom;
}

// The panel around the sprite block: grey inside a sunken edge.
void draw_panel(RgbImage& image) {
    // Four strips surround the block, which runs from 2 to 258 across and 2 to 322 down, and leave
    // the block itself to magnify. The strips are 2 pixels wide at the left and top, 162 at the
    // right and 8 at the bottom.
    const Rect& b = kSpriteBlock;
    image.fill_rect(0, 0, kCanvasWidth, b.top, kGreyPixel);
    image.fill_rect(0, b.bottom, kCanvasWidth, kCanvasHeight, kGreyPixel);
    image.fill_rect(0, b.top, b.left, b.bottom, kGreyPixel);
    image.fill_rect(b.right, b.top, kCanvasWidth, b.bottom, kGreyPixel);
    // Comes after the strips, which would otherwise paint over the edge.
    draw_sunken_edge(image, 0, 0, kCanvasWidth, kCanvasHeight);
}

// The magnified sprite pixels in `part`, whose edges inside the block lie on theirs.
void magnify(const Canvas& canvas, const ColorTable& colors, RgbImage& image, const Rect& part) {
    // The damaged part may reach into the panel or lie wholly on it, so it is first cut to the
    // sprite block.
    const int left = std::max(part.left, kSpriteBlock.left);
    const int top = std::max(part.top, kSpriteBlock.top);
    const int right = std::min(part.right, kSpriteBlock.right);
    const int bottom = std::min(part.bottom, kSpriteBlock.bottom);
    if (left >= right || top >= bottom) return;
    // The divisions are exact because round_out put the edges on cell borders: client columns 42
    // to 90 read 12 sprite columns from column 10 and fill 48 pixels.
    stretch_block(canvas.sprite_surface, canvas_to_sprite(left), canvas_to_sprite(top),
                  (right - left) / kCanvasZoom, (bottom - top) / kCanvasZoom, colors, image.target(), left,
                  top, right - left, bottom - top);
}

// The box's outermost ring of pixels, white dots on grey gaps.
void draw_dotted_frame(RgbImage& image, const Rect& box) {
    if (box.empty()) return;
    const auto dot = [&](int x, int y) {
        // The colour depends on the canvas position and not on the box, so a partly redrawn frame
        // joins the dots already there.
        image.set_pixel(x, y, (x + y) % 2 == 0 ? kWhitePixel : kGreyPixel);
    };
    const int x0 = std::max(box.left, 0);
    const int x1 = std::min(box.right, image.width());
    for (int x = x0; x < x1; ++x) {
        dot(x, box.top);
        // The box's right and bottom are one past its last pixel, hence the - 1 here and below.
        dot(x, box.bottom - 1);
    }
    const int y0 = std::max(box.top, 0);
    const int y1 = std::min(box.bottom, image.height());
    for (int y = y0; y < y1; ++y) {
        dot(box.left, y);
        dot(box.right - 1, y);
    }
}

int area_width(const EditorState& state, const SpriteBank& bank) {
    // Uses the sprite's own width, not the grid's: a sprite 32 pixels wide has an area of 128
    // client pixels.
    return kCanvasZoom * current_record(state, bank).width();
}
int area_height(const EditorState& state, const SpriteBank& bank) {
    return kCanvasZoom * current_record(state, bank).height();
}

}  // namespace

CanvasDamage compose_canvas(Canvas& canvas, int sprite) {
    const CanvasDamage damage = canvas_damage(canvas, sprite);
    if (damage.empty()) return damage;
    sprite = shown_sprite(canvas, sprite);
    ShownCanvas& shown = canvas.shown;
    RgbImage& image = canvas.canvas_image;
    const ColorTable colors = canvas_colors(canvas, sprite);
    const Rect outline = outline_box(canvas.state.selection);

    // The panel and the outline are drawn with their full coordinates, so the clip is what
    // confines them to the damaged part.
    image.set_clip(damage.canvas);
    // The panel is drawn once; only an outline that strayed onto it wears it away.
    if (!inside(damage.canvas, kSpriteBlock)) draw_panel(image);
    // Also wipes the old outline's dots from the block, so it has to run before the new frame is
    // drawn.
    magnify(canvas, colors, image, damage.canvas);
    draw_dotted_frame(image, outline);
    image.reset_clip();
    if (damage.preview) {
        // Where the sprite area stays as large, only the rows that changed.
        const SpriteRecord* record = sprite >= 0 ? &canvas.bank[static_cast<std::size_t>(sprite)] : nullptr;
        if (record != nullptr && record->width() == shown.preview_width && record->height() == shown.preview_height) {
            // When the colours changed, damage.pixels spans the whole grid, so a new palette
            // reaches all the preview's rows too.
            put_sprite_rows(canvas.preview_image, *record, damage.pixels.top, damage.pixels.bottom);
        } else {
            compose_sprite_picture(canvas.preview_image, record);
        }
        // No record has a width of -1, so the first sprite after the empty state is composed in
        // full.
        shown.preview_width = record != nullptr ? record->width() : -1;
        shown.preview_height = record != nullptr ? record->height() : -1;
    }

    shown.panel_drawn = true;
    // The drawing tools change sprite_surface between renders, so the next comparison needs this
    // separate record of what was shown.
    shown.surface = canvas.sprite_surface;
    shown.colors = colors;
    shown.outline = outline;
    return damage;
}

bool in_hit_area(const EditorState& state, const SpriteBank& bank, int x, int y) {
    // For a sprite 64 pixels wide, x from 2 to 257 is inside.
    return x >= kCanvasOrigin && x < kCanvasOrigin + area_width(state, bank) &&
           y >= kCanvasOrigin && y < kCanvasOrigin + area_height(state, bank);
}

bool in_cursor_area(const EditorState& state, const SpriteBank& bank, int x, int y) {
    return x > 0 && x < kCanvasOrigin + area_width(state, bank) && y > 0 &&
           y < kCanvasOrigin + area_height(state, bank);
}

CanvasCursor canvas_cursor(const Canvas& canvas) {
    const EditorState& state = canvas.state;
    if (!in_cursor_area(state, canvas.bank, canvas.mouse_x, canvas.mouse_y)) return CanvasCursor::Arrow;
    const ToolTraits& traits = tool_traits(state.current_tool);
    // At client x 40 this gives column 10, although the pixel drawn there is column 9; the cursor
    // thus changes exactly where a selection press would hit.
    const SpritePoint hit = selection_hit_point(canvas.mouse_x, canvas.mouse_y);
    return selection_hit(state, hit) ? traits.cursor_over_selection : traits.cursor;
}

}  // namespace vornik
