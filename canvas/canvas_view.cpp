#include "canvas/canvas_view.h"

#include <algorithm>

#include "canvas/sprite_picture.h"
#include "canvas/sprite_surface.h"
#include "canvas/sunken_edge.h"
#include "gfx/block_copy.h"
#include "canvas/canvas_mapping.h"
#include "canvas/tool_traits.h"
#include "model/selection.h"

namespace vornik {
namespace {

constexpr std::uint32_t kGreyPixel = screen_pixel(kCanvasGrey);
constexpr std::uint32_t kWhitePixel = screen_pixel(0xFFFFFF);

// The box's outermost ring of pixels, corners in either order, white dots on grey gaps.
void draw_dotted_frame(RgbImage& image, int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (left == right || top == bottom) return;
    const auto dot = [&](int x, int y) {
        image.set_pixel(x, y, (x + y) % 2 == 0 ? kWhitePixel : kGreyPixel);
    };
    const int x0 = std::max(left, 0);
    const int x1 = std::min(right, image.width());
    for (int x = x0; x < x1; ++x) {
        dot(x, top);
        dot(x, bottom - 1);
    }
    const int y0 = std::max(top, 0);
    const int y1 = std::min(bottom, image.height());
    for (int y = y0; y < y1; ++y) {
        dot(left, y);
        dot(right - 1, y);
    }
}

// The surface's values as screen pixels: indices in the sprite's own palette, the grey as
// the canvas grey. Without a sprite the surface holds only the grey.
ColorTable colors_of(const SpriteRecord* record) {
    ColorTable colors;
    colors.fill(kGreyPixel);
    if (record == nullptr) return colors;
    for (int k = 0; k < 16; ++k) {
        colors[static_cast<std::size_t>(k)] = screen_pixel(record->palette.color(k));
    }
    return colors;
}

int area_width(const EditorState& state, const SpriteBank& bank) {
    return kCanvasZoom * current_record(state, bank).width();
}
int area_height(const EditorState& state, const SpriteBank& bank) {
    return kCanvasZoom * current_record(state, bank).height();
}

}  // namespace

void render_canvas(Canvas& canvas, int sprite) {
    const EditorState& state = canvas.state;
    if (!canvas.document.is_open()) sprite = -1;
    RgbImage& image = canvas.canvas_image;
    // The magnified surface covers its whole block, so the grey goes only around it.
    const int sprite_right = kCanvasOrigin + kCanvasZoom * PixelGrid::kWidth;
    const int sprite_bottom = kCanvasOrigin + kCanvasZoom * PixelGrid::kHeight;
    image.fill_rect(0, 0, kCanvasWidth, kCanvasOrigin, kGreyPixel);
    image.fill_rect(0, sprite_bottom, kCanvasWidth, kCanvasHeight, kGreyPixel);
    image.fill_rect(0, kCanvasOrigin, kCanvasOrigin, sprite_bottom, kGreyPixel);
    image.fill_rect(sprite_right, kCanvasOrigin, kCanvasWidth, sprite_bottom, kGreyPixel);
    draw_sunken_edge(image, 0, 0, kCanvasWidth, kCanvasHeight);

    paint_sprite(canvas.sprite_surface, canvas.bank, sprite);
    const SpriteRecord* record =
        sprite >= 0 ? &canvas.bank[static_cast<std::size_t>(sprite)] : nullptr;
    const ColorTable colors = colors_of(record);
    stretch_block(canvas.sprite_surface, 0, 0, PixelGrid::kWidth, PixelGrid::kHeight, colors,
                  image.target(), kCanvasOrigin, kCanvasOrigin, sprite_right - kCanvasOrigin,
                  sprite_bottom - kCanvasOrigin);

    const Rect& s = state.selection;
    draw_dotted_frame(image, kCanvasZoom * s.left + kCanvasOrigin,
                      kCanvasZoom * s.top + kCanvasOrigin, kCanvasZoom * s.right + kCanvasOrigin,
                      kCanvasZoom * s.bottom + kCanvasOrigin);

    compose_sprite_picture(canvas.preview_image, record);

    canvas.host.show_canvas(image.screen_image(), canvas.preview_image.screen_image());
}

bool in_hit_area(const EditorState& state, const SpriteBank& bank, int x, int y) {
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
    const SpritePoint hit = selection_hit_point(canvas.mouse_x, canvas.mouse_y);
    return selection_hit(state, hit) ? traits.cursor_over_selection : traits.cursor;
}

}  // namespace vornik
