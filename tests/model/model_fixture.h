#pragma once
// A bank with the catalogue's sizes and a recognisable picture in the grids used here, a fresh
// editing record with a ROM's worth of menu state, a fake window, and a mouse that works
// the Select tool the way the canvas does, in sprite pixels.

#include <gtest/gtest.h>

#include <memory>

#include "model/editor_state.h"
#include "model/selection_mouse.h"
#include "tests/support/fake_host.h"
#include "tests/support/invariants.h"
#include "tests/model/printers.h"

namespace vornik::test {

// Sprites of the catalogue used here, with their sizes in pixels.
inline constexpr int kSmallSprite = 0;  // 32 x 48
inline constexpr int kLargeSprite = 18; // 64 x 80, the whole grid

// Every byte of grid `seed` differs from its neighbours and from other seeds' bytes.
inline std::uint8_t pattern(int seed, int x, int y) {
    return static_cast<std::uint8_t>((x + 3 * y + 5 * seed) % 16);
}

class ModelTest : public testing::Test {
protected:
    ModelTest() : bank_owner(std::make_unique<SpriteBank>()), bank(*bank_owner), host(bank) {
        fill_from_catalogue(bank, RomLayout::headered());
        for (const int s : {kSmallSprite, kLargeSprite}) {
            PixelGrid& grid = bank[static_cast<std::size_t>(s)].edit_pixels();
            for (int y = 0; y < PixelGrid::kHeight; ++y)
                for (int x = 0; x < PixelGrid::kWidth; ++x) grid.at(x, y) = pattern(s, x, y);
        }
        state.current_tool = Tool::Select;
    }

    const PixelGrid& pixels() const { return current_record(state, bank).pixels(); }
    PixelGrid& edit_pixels() { return current_record(state, bank).edit_pixels(); }
    const PixelGrid& pixels_of(int sprite) const { return bank[static_cast<std::size_t>(sprite)].pixels(); }

    // The Select tool's share of the canvas's mouse handlers, with the pointer on the middle
    // of sprite pixel (column, row), where the hit test looks at that same pixel.
    void move(int column, int row) {
        pointer = {column, row};
        selection_drag(state, bank, host, pointer);
    }
    void press(int column, int row) {
        move(column, row);
        state.left_drag = true;
        state.right_drag = false;
        selection_press(state, bank, host, pointer, pointer);
    }
    void release() {
        state.left_drag = false;
        selection_release(state);
    }
    void double_click() { selection_double_click(state, bank, host, pointer); }

    // Draws a selection from sprite pixel (c0, r0) to the pixel (c1, r1).
    void drag_select(int c0, int r0, int c1, int r1) {
        press(c0, r0);
        move(c1, r1);
        release();
    }

    // Grabs the selection at sprite pixel (c, r) and drags it to (c + dx, r + dy).
    void drag_selection(int c, int r, int dx, int dy) {
        press(c, r);
        move(c + dx, r + dy);
        release();
    }

    testing::AssertionResult invariants() { return invariants_hold(state, bank); }

    std::unique_ptr<SpriteBank> bank_owner;
    SpriteBank& bank;
    EditorState state;
    FakeHost host;
    SpritePoint pointer{};
};

}  // namespace vornik::test
