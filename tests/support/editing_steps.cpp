/*
 * Drives the canvas and the editing commands with steps chosen by a number source, and checks the
 * pictures that result. A caller picks three sprites, then repeats random_editing_step on one
 * canvas and its host; the steps build on each other through the editor state, the bank and the
 * commands the host remembers as enabled. Between steps, the two checks compare what was updated
 * bit by bit with the same picture made afresh, so a part that was not redrawn shows up as a
 * difference.
 */
#include "tests/support/editing_steps.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "canvas/canvas_mapping.h"
#include "canvas/canvas_mouse.h"
#include "canvas/canvas_view.h"
#include "canvas/current_sprite.h"
#include "canvas/drawing_color.h"
#include "canvas/sprite_surface.h"
#include "model/clipboard.h"
#include "model/command_ids.h"
#include "model/flips.h"
#include "model/selection.h"
#include "model/tool_selection.h"
#include "model/undo_history.h"

namespace vornik::test {
namespace {

constexpr int kWholeGridSprite = 18;  // 8 x 10 tiles
constexpr int kSmallSprite = 0;       // 4 x 6 tiles
// Useful sizes mixed with zero, negative and extreme ones. The lowest int is written as a
// subtraction because 2147483648 doesn't fit an int. The picks in step 27 go up to 9 and 7, the
// last places of these two lists, and must change with them.
constexpr int kLineSizes[] = {-5, 0, 1, 2, 3, 7, 32, 1000, 2147483647, -2147483647 - 1};
constexpr int kRadii[] = {-5, 0, 1, 5, 64, 1000, 2147483647, -2147483647 - 1};

}  // namespace

std::array<int, 3> editing_sprites(const SpriteBank& bank) {
    int smallest = 0;
    for (int s = 0; s < static_cast<int>(bank.size()); ++s) {
        const SpriteRecord& r = bank[static_cast<std::size_t>(s)];
        const SpriteRecord& best = bank[static_cast<std::size_t>(smallest)];
        // Sizes are compared by area, and only a strictly smaller sprite takes over, so the first
        // of several equal ones is kept.
        if (r.width() * r.height() < best.width() * best.height()) smallest = s;
    }
    return {kWholeGridSprite, kSmallSprite, smallest};
}

int random_editing_step(Canvas& canvas, FakeHost& host, const std::array<int, 3>& sprites, const Pick& pick) {
    EditorState& state = canvas.state;
    SpriteBank& bank = canvas.bank;
    // Client points mostly over the sprite, sometimes far off it as a captured drag gives.
    int x = pick(0, 9) == 0 ? pick(-2000, 2000) : pick(-10, 270);
    int y = pick(0, 9) == 0 ? pick(-2000, 2000) : pick(-10, 330);
    // Often on the selection, so that it is grabbed and moved.
    const Rect& sel = state.selection;
    if (!sel.empty() && pick(0, 1) == 0) {
        // Zoom times the pixel gives its corner in client points, and the small addition a place
        // beyond that corner. The right and bottom edges are outside the selection: with left 10
        // and right 12, only columns 10 and 11 are picked. The check for an empty selection keeps
        // each range from being reversed.
        x = kCanvasZoom * pick(sel.left, sel.right - 1) + pick(0, 3);
        y = kCanvasZoom * pick(sel.top, sel.bottom - 1) + pick(0, 3);
    }
    // The number of case labels sets how often a step comes: 8 of 32 are plain moves, 3 are
    // presses.
    const int what = pick(0, 31);
    switch (what) {
        case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7:
            canvas_mouse_move(canvas, x, y);
            break;
        case 8: case 9: case 10:
            canvas_mouse_move(canvas, x, y);
            canvas_left_press(canvas, x, y);
            break;
        case 11:
            canvas_right_press(canvas, x, y);
            break;
        case 12: case 13:
            // Nothing ties a release to an earlier press, so the handlers also get releases with
            // no button down.
            canvas_left_release(canvas);
            break;
        case 14:
            canvas_right_release(canvas);
            break;
        case 15:
            canvas_left_double_click(canvas);
            break;
        case 16:
            // Mostly the Select tool, which lives longest with a selection.
            if (pick(0, 3) == 0) select_tool(state, bank, host, static_cast<Tool>(pick(0, 7)));
            break;
        case 17:
            if (pick(0, 3) == 0) select_tool(state, bank, host, Tool::Select);
            break;
        case 18:
            edit_copy(state, bank, host);
            break;
        case 19:
            edit_cut(state, bank, host);
            break;
        case 20:
            // Paste, like undo below, runs only while its command is enabled, as a menu would
            // allow. The host treats a command it was never told about as disabled.
            if (host.is_command_enabled(kCommandPaste)) edit_paste(state, bank, host);
            break;
        case 21:
            edit_delete(state, bank, host);
            break;
        case 22:
            flip_horizontal(state, bank, host);
            break;
        case 23:
            flip_vertical(state, bank, host);
            break;
        case 24:
            if (host.is_command_enabled(kCommandUndo)) undo(state, bank, host);
            break;
        case 25:
            set_transparent_selection(state, bank, host, pick(0, 1) == 1);
            break;
        case 26:
            // One in four of a 1 in 32 step: about every 128 steps, so that edits pile up on a
            // sprite before it is left.
            if (pick(0, 3) == 0) select_sprite(canvas, sprites[static_cast<std::size_t>(pick(0, 2))]);
            break;
        case 27:
            host.line_size_value = kLineSizes[pick(0, 9)];
            host.curve_radius_value = kRadii[pick(0, 7)];
            state.fill_mode = static_cast<FillMode>(pick(0, 2));
            break;
        case 28:
        case 29:
            // A new background colour would change what the next stamp leaves out.
            if (!state.selection_floating) set_drawing_color(state, host, pick(0, 15), pick(0, 1));
            break;
        case 30:
        case 31:
            // A whole drag: with the Select tool it draws a selection, or lifts and moves one.
            canvas_mouse_move(canvas, x, y);
            canvas_left_press(canvas, x, y);
            canvas_mouse_move(canvas, pick(-10, 270), pick(-10, 330));
            canvas_left_release(canvas);
            break;
    }
    return what;
}

bool surface_shows_sprite(const Canvas& canvas) {
    Surface expected{PixelGrid::kWidth, PixelGrid::kHeight};
    paint_sprite(expected, canvas.bank, canvas.state.current_sprite);
    for (int y = 0; y < PixelGrid::kHeight; ++y) {
        if (!std::equal(expected.row(y), expected.row(y) + PixelGrid::kWidth, canvas.sprite_surface.row(y))) return false;
    }
    return true;
}

testing::AssertionResult pictures_match_whole(Canvas& canvas, Canvas& whole) {
    compose_canvas(canvas, canvas.state.current_sprite);
    // Forgetting what was shown makes the second canvas compose everything. Otherwise it could
    // skip the same parts as the first, and a missed update would go unseen.
    whole.shown = ShownCanvas{};
    compose_canvas(whole, canvas.state.current_sprite);
    // The pairs hold pointers, so no picture is copied for the comparison.
    for (const auto& [part, reference] : {std::pair{&canvas.canvas_image, &whole.canvas_image},
                                          std::pair{&canvas.preview_image, &whole.preview_image}}) {
        const std::size_t size = static_cast<std::size_t>(part->width() * part->height());
        // Memory compared whole first: far faster under the sanitizers than a search for the place.
        if (std::memcmp(part->pixels(), reference->pixels(), size * sizeof(std::uint32_t)) == 0) continue;
        // The index of the first difference is turned into a column and a row: in a picture 256
        // wide, 515 is 3,2.
        const auto at = static_cast<int>(std::mismatch(part->pixels(), part->pixels() + size, reference->pixels()).first - part->pixels());
        return testing::AssertionFailure() << "the canvas differs at " << at % part->width() << "," << at / part->width();
    }
    return testing::AssertionSuccess();
}

}  // namespace vornik::test
