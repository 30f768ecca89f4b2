#pragma once
// A document opened on the sample image, a fresh editing record, the fake window redrawing
// through the real canvas as the main window does, and a mouse that speaks in sprite pixels.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/canvas_mapping.h"
#include "canvas/canvas_mouse.h"
#include "canvas/canvas_view.h"
#include "canvas/current_sprite.h"
#include "model/command_ids.h"
#include "tests/support/fake_host.h"
#include "tests/support/sample_file.h"

namespace vornik::test {

inline constexpr int kLargeSprite = 18;  // 8 x 10 tiles, the whole grid
inline constexpr int kSmallSprite = 0;   // 4 x 6 tiles: 32 x 48 pixels

// Client point on the middle of sprite pixel n, in either direction.
inline int client(int sprite_pixel) { return kCanvasOrigin + 4 * sprite_pixel + 1; }

class CanvasTest : public testing::Test {
protected:
    CanvasTest() : bank(document.bank()), canvas(state, document, host) {
        host.on_render = [this](int sprite) { compose_canvas(canvas, sprite); };
        host.answer_yes = true;
        host.save_answer = SaveAnswer::discard;
    }

    void SetUp() override {
        ASSERT_TRUE(document.open(sample_file(), host));
        select(kLargeSprite);
    }

    // Makes the sprite current as the window does, and forgets what that asked of the host.
    void select(int sprite) {
        select_sprite(canvas, sprite);
        host.log.clear();
    }

    SpriteRecord& record() { return bank[static_cast<std::size_t>(state.current_sprite)]; }
    const PixelGrid& pixels() { return record().pixels(); }
    PixelGrid& edit_pixels() { return record().edit_pixels(); }

    // Every byte of the current grid set to `index`, and shown.
    void fill_grid(std::uint8_t index) {
        edit_pixels().bytes.fill(index);
        host.render_canvas(state.current_sprite);
        host.log.clear();
    }

    void use(Tool tool) { state.current_tool = tool; }

    // The mouse, at the middle of sprite pixels.
    void press(int column, int row) { canvas_left_press(canvas, client(column), client(row)); }
    void right_press(int column, int row) {
        canvas_right_press(canvas, client(column), client(row));
    }
    void move(int column, int row) { canvas_mouse_move(canvas, client(column), client(row)); }
    void release() { canvas_left_release(canvas); }
    void right_release() { canvas_right_release(canvas); }

    // Left press at one pixel, through `path`, release at the last.
    void drag(std::initializer_list<std::pair<int, int>> path) {
        const auto first = *path.begin();
        move(first.first, first.second);
        press(first.first, first.second);
        for (const auto& p : path) move(p.first, p.second);
        release();
    }

    int undo_count() const { return state.undo_history.undo_count; }

    // Rows top..bottom-1, columns left..right-1 of the grid: '.' for 0, else the hex digit.
    std::vector<std::string> grid_table(int left, int top, int right, int bottom) {
        static const char kDigits[] = ".123456789ABCDEF";
        std::vector<std::string> rows;
        for (int y = top; y < bottom; ++y) {
            std::string row;
            for (int x = left; x < right; ++x) row += kDigits[pixels().at(x, y) & 0x0F];
            rows.push_back(row);
        }
        return rows;
    }

    SpriteDocument document;
    SpriteBank& bank;
    EditorState state;
    FakeHost host;
    Canvas canvas;
};

// A blank current sprite, colour 1 on the left button and 2 on the right.
class PaintingTest : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        fill_grid(0);
        state.primary_color = 1;
        state.secondary_color = 2;
    }
};

}  // namespace vornik::test
