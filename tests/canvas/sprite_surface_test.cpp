/*
 * Follows sprite pixels from the bank to the canvas's surface and back. Painting puts a sprite or
 * a bare grid on the surface as colour indices, and reading back stores the surface in a sprite's
 * record, so the first two tests run both halves and compare the ends. The last test draws through
 * the fixture's drags and checks which stored pixels a tool may change.
 */
#include "canvas/sprite_surface.h"

#include <gtest/gtest.h>

#include "tests/canvas/canvas_fixture.h"

namespace vornik::test {
namespace {

class SpriteSurfaceTest : public CanvasTest {};

TEST_F(SpriteSurfaceTest, PaintsTheSpriteAreaInIndicesAndTheRestGrey) {
    SpriteRecord& sprite = bank[5];
    sprite.width_tiles = 2;
    sprite.height_tiles = 2;
    sprite.edit_pixels().bytes.fill(7);
    // A value above 15: the surface shows 3 here, the low four bits of 0x13, and the read-back
    // then stores 3.
    sprite.edit_pixels().at(3, 4) = 0x13;
    Surface& surface = canvas.sprite_surface;
    paint_sprite(surface, bank, 5);
    struct Case {
        int x, y, expected;
    };
    // Two tiles are 16 pixels, so 15,15 is the sprite's last pixel while 16,0 and 0,16 are the
    // first beyond it.
    for (const Case c : {Case{0, 0, 7}, Case{15, 15, 7}, Case{3, 4, 3}, Case{16, 0, kSurfaceGrey},
                         Case{63, 15, kSurfaceGrey}, Case{0, 16, kSurfaceGrey},
                         Case{63, 79, kSurfaceGrey}}) {
        EXPECT_EQ(surface.get_pixel(c.x, c.y), c.expected) << c.x << "," << c.y;
    }

    // Pixels beyond the sprite come back as 0, not as the grey painted there.
    read_back_sprite(surface, bank, 5);
    EXPECT_EQ(sprite.pixels().at(3, 4), 3);
    EXPECT_EQ(sprite.pixels().at(15, 15), 7);
    EXPECT_EQ(sprite.pixels().at(16, 0), 0);
    EXPECT_EQ(sprite.pixels().at(0, 16), 0);

    // Index -1 stands for no sprite and leaves the whole surface grey.
    paint_sprite(surface, bank, -1);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 64; ++x) ASSERT_EQ(surface.get_pixel(x, y), kSurfaceGrey);
    }
}

TEST_F(SpriteSurfaceTest, PaintGridCoversTheWholeGrid) {
    PixelGrid grid;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 64; ++x) {
            grid.at(x, y) = static_cast<std::uint8_t>(0x10 | ((x + y) % 16));
        }
    }
    paint_grid(canvas.sprite_surface, grid);
    read_back_sprite(canvas.sprite_surface, bank, 0);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 64; ++x) ASSERT_EQ(bank[0].pixels().at(x, y), (x + y) % 16);
    }
}

// The read-back maps index to index: pixels a step did not draw keep their index even where
// palette entries share a colour or an entry other than 0 is black.
TEST_F(SpriteSurfaceTest, ADrawingStepKeepsIndicesOfDuplicateAndBlackEntries) {
    const auto paint_with = [&](Tool tool) {
        use(tool);
        state.primary_color = 1;
        state.fill_mode = FillMode::Opaque;
        drag({{60, 70}, {62, 72}});
    };
    for (Tool tool : {Tool::Pencil, Tool::Fill, Tool::Line, Tool::Rectangle, Tool::Ellipse}) {
        Palette16& palette = record().palette;
        // Entries 3 and 9 now share a colour and 5 is black, so a read-back that matched by colour
        // could turn a 9 into a 3.
        palette.red[9] = palette.red[3];
        palette.green[9] = palette.green[3];
        palette.blue[9] = palette.blue[3];
        palette.red[5] = palette.green[5] = palette.blue[5] = 0;
        state.current_palette = palette;
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 64; ++x) {
                // Index 2, at x from 50 and y from 40, marks the pixels a tool may change; the
                // rest must keep their 9 or 5.
                edit_pixels().at(x, y) = y < 40 ? 9 : (x < 50 ? 5 : 2);
            }
        }
        host.render_canvas(state.current_sprite);
        const PixelGrid before = pixels();
        paint_with(tool);
        int changed = 0;
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 64; ++x) {
                if (before.at(x, y) == 2) {
                    changed += pixels().at(x, y) != 2;
                } else {
                    ASSERT_EQ(pixels().at(x, y), before.at(x, y))
                        << "tool " << static_cast<int>(tool) << " at " << x << "," << y;
                }
            }
        }
        // A tool that drew nothing would pass the loop above, so at least one pixel must have
        // changed.
        EXPECT_GT(changed, 0) << "tool " << static_cast<int>(tool);
    }
}

}  // namespace
}  // namespace vornik::test
