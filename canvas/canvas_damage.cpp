/*
 * Works out which parts of the canvas and preview pictures are out of date. canvas_damage paints
 * the sprite on the surface, then compares that surface, its colours and the selection outline
 * with the record in canvas.shown. Differing bytes become one box of sprite pixels, the box
 * becomes client pixels, and a changed outline is united with it. The shown record is only read
 * here; compose_canvas brings it up to date after drawing.
 */
#include "canvas/canvas_damage.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "canvas/canvas.h"
#include "canvas/canvas_mapping.h"
#include "canvas/sprite_surface.h"

namespace vornik {
namespace {

// The first and one past the last byte of the row that differ, {0, 0} when none does: the
// words of eight that differ found first, then the bytes within them.
std::pair<int, int> changed_span(const std::uint8_t* a, const std::uint8_t* b) {
    // The grid width has to be a multiple of 8, or the bytes after the last whole word would go
    // uncompared.
    constexpr int kWords = PixelGrid::kWidth / 8;
    std::array<bool, kWords> differ{};
    bool any = false;
    for (int k = 0; k < kWords; ++k) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, a + 8 * k, 8);
        std::memcpy(&y, b + 8 * k, 8);
        differ[static_cast<std::size_t>(k)] = x != y;
        any = any || x != y;
    }
    // The scans below have no bounds check; they stop because at least one word is known to
    // differ.
    if (!any) return {0, 0};
    int first = 0;
    while (!differ[static_cast<std::size_t>(first / 8)]) first += 8;
    while (a[first] == b[first]) ++first;
    // With bytes 10 and 21 differing, first jumps to 8 and walks to 10, last drops from 63 to 23
    // and walks to 21, and the result is {10, 22}.
    int last = PixelGrid::kWidth - 1;
    while (!differ[static_cast<std::size_t>(last / 8)]) last -= 8;
    while (a[last] == b[last]) --last;
    return {first, last + 1};
}

// The sprite pixels whose surface value differs, as one box; empty when none does.
Rect changed_pixels(const Surface& shown, const Surface& now) {
    // Starts inside out, so the first differing row sets all the sides; if no row differs it stays
    // inverted and an empty Rect is returned.
    Rect box{PixelGrid::kWidth, PixelGrid::kHeight, 0, 0};
    for (int y = 0; y < PixelGrid::kHeight; ++y) {
        const auto [first, end] = changed_span(shown.row(y), now.row(y));
        if (first == end) continue;
        box.left = std::min(box.left, first);
        box.right = std::max(box.right, end);
        box.top = std::min(box.top, y);
        box.bottom = y + 1;
    }
    return box.empty() ? Rect{} : box;
}

Rect to_client(const Rect& pixels) {
    // All empty boxes become the same zero Rect, so two absent outlines compare equal in
    // canvas_damage.
    if (pixels.empty()) return {};
    return {sprite_to_canvas(pixels.left), sprite_to_canvas(pixels.top), sprite_to_canvas(pixels.right),
            sprite_to_canvas(pixels.bottom)};
}

// Edges inside the magnified sprite moved out to the next sprite pixel's edge, the whole
// clipped to the canvas.
int floor_to_cell(int client) {
    if (client <= kCanvasOrigin) return client;
    // Client 45 lies in the cell from 42 to 46: this gives 42, and ceil_to_cell gives 46. An edge
    // already on 42 stays there in both.
    return kCanvasOrigin + (client - kCanvasOrigin) / kCanvasZoom * kCanvasZoom;
}
int ceil_to_cell(int client) {
    if (client <= kCanvasOrigin) return client;
    return kCanvasOrigin + (client - kCanvasOrigin + kCanvasZoom - 1) / kCanvasZoom * kCanvasZoom;
}
Rect round_out(const Rect& r) {
    if (r.empty()) return {};
    // Rounding can pass the panel's edge: a right side of 420 becomes 422 and is cut back to 420.
    const Rect rounded{std::max(floor_to_cell(r.left), 0), std::max(floor_to_cell(r.top), 0),
                       std::min(ceil_to_cell(r.right), kCanvasWidth),
                       std::min(ceil_to_cell(r.bottom), kCanvasHeight)};
    return rounded.empty() ? Rect{} : rounded;
}

}  // namespace

int shown_sprite(const Canvas& canvas, int sprite) { return canvas.document.is_open() ? sprite : -1; }

ColorTable canvas_colors(const Canvas& canvas, int shown) {
    ColorTable colors;
    // Only entries 0 to 15 are replaced below, so higher surface values show as the canvas grey.
    colors.fill(screen_pixel(kCanvasGrey));
    if (shown < 0) return colors;
    const SpriteRecord& record = canvas.bank[static_cast<std::size_t>(shown)];
    for (int k = 0; k < 16; ++k) colors[static_cast<std::size_t>(k)] = screen_pixel(record.palette.color(k));
    return colors;
}

Rect outline_box(const Rect& selection) {
    Rect pixels = selection;
    pixels.normalize();
    return to_client(pixels);
}

Rect unite(const Rect& a, const Rect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

CanvasDamage canvas_damage(Canvas& canvas, int sprite) {
    const ShownCanvas& shown = canvas.shown;
    sprite = shown_sprite(canvas, sprite);
    paint_sprite(canvas.sprite_surface, canvas.bank, sprite);
    // A palette change alters the picture without changing a surface byte, so different colours
    // mark the whole grid as changed.
    const bool same_colors = shown.colors == canvas_colors(canvas, sprite);
    const Rect pixels = same_colors ? changed_pixels(shown.surface, canvas.sprite_surface)
                                    : Rect{0, 0, PixelGrid::kWidth, PixelGrid::kHeight};
    CanvasDamage damage;
    damage.pixels = pixels;
    damage.preview = !pixels.empty();
    damage.canvas = to_client(pixels);
    const Rect outline = outline_box(canvas.state.selection);
    // The old box is included as well as the new one, because its dots have to be painted over.
    if (outline != shown.outline) damage.canvas = unite(damage.canvas, unite(outline, shown.outline));
    if (!shown.panel_drawn) damage.canvas = {0, 0, kCanvasWidth, kCanvasHeight};
    damage.canvas = round_out(damage.canvas);
    return damage;
}

}  // namespace vornik
