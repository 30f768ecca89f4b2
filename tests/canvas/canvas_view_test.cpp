/*
 * Renders sprites through the real canvas and compares the magnified panel and the small preview
 * pixel by pixel, then checks how client points map to sprite pixels, areas and cursors. Rendering
 * is started through the fake host, whose callback composes both images, or by select(), which
 * redraws as it switches. A change to the selection shows only after another render. Expected
 * sprite colours are worked out from the grid and the record's palette, so the tests do not depend
 * on what the sample image depicts.
 */
#include "canvas/canvas_view.h"

#include <gtest/gtest.h>

#include "canvas/canvas_mapping.h"
#include "tests/canvas/canvas_fixture.h"

namespace vornik::test {
namespace {

constexpr std::uint32_t kGrey = 0xFF7F7F7F;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// Whether (x, y) lies on the square ring from first to last in both directions.
bool on_frame(int x, int y, int first, int last) {
    // Both ends are inclusive: first 2 and last 5 give a ring four pixels wide, the size of one
    // magnified sprite pixel.
    const bool within = x >= first && x <= last && y >= first && y <= last;
    return within && (x == first || x == last || y == first || y == last);
}

class CanvasViewTest : public CanvasTest {
protected:
    std::uint32_t at(int x, int y) const { return canvas.canvas_image.pixel(x, y); }
    std::uint32_t preview_at(int x, int y) const { return canvas.preview_image.pixel(x, y); }
    // The expected screen colour of a pixel of the current sprite. Only the low four bits of a
    // grid byte choose among the 16 palette entries.
    std::uint32_t color_of(int column, int row) {
        return screen_pixel(record().palette.color(pixels().at(column, row) & 0x0F));
    }
    // The panel inside its two-pixel edge, outside the magnified sprite area, is plain grey.
    void expect_grey_panel_outside(int right, int bottom) {
        // right and bottom are client coordinates just past the sprite. A failed ASSERT here
        // leaves only this helper, and the calling test runs on.
        for (int y = 2; y < kCanvasHeight - 2; ++y) {
            for (int x = 2; x < kCanvasWidth - 2; ++x) {
                // Skips a point only when it is inside in both directions, so the strips beside
                // and below the sprite are both checked.
                if (x < right && y < bottom) continue;
                ASSERT_EQ(at(x, y), kGrey) << x << "," << y;
            }
        }
    }
};

TEST_F(CanvasViewTest, MapsClientPointsToSpritePixelsAndAreas) {
    struct Case {
        int client, sprite_pixel;
    };
    // The expected values are those of (client - 2) / 4 with division that truncates toward zero:
    // -1 gives -3 / 4 = 0, while -2 gives -4 / 4 = -1. Zero therefore also covers the points from
    // -1 to 1, left of the sprite.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 0}, Case{5, 0}, Case{6, 1}, Case{-1, 0},
                         Case{-2, -1}, Case{-3, -1}, Case{257, 63}}) {
        EXPECT_EQ(canvas_to_sprite(c.client), c.sprite_pixel) << c.client;
    }
    select(kSmallSprite);  // 32 x 48 pixels: client 2..129 by 2..193
    struct Area {
        int x, y;
        bool hit, cursor;
    };
    // The cursor area starts one pixel earlier than the hit area, at 1 instead of 2, and both end
    // at the same right and bottom edge.
    for (const Area a : {Area{1, 1, false, true}, Area{2, 2, true, true}, Area{0, 5, false, false},
                         Area{5, 0, false, false}, Area{129, 193, true, true},
                         Area{130, 100, false, false}, Area{100, 194, false, false}}) {
        EXPECT_EQ(in_hit_area(state, bank, a.x, a.y), a.hit) << a.x << "," << a.y;
        EXPECT_EQ(in_cursor_area(state, bank, a.x, a.y), a.cursor) << a.x << "," << a.y;
    }
}

TEST_F(CanvasViewTest, AWholeGridSpriteFillsTheCanvasAndThePreview) {
    ASSERT_EQ(record().width(), 64);
    ASSERT_EQ(record().height(), 80);
    host.render_canvas(kLargeSprite);
    // 64 x 80 pixels at four times their size are 256 x 320, which puts the sprite at client
    // 2..257 by 2..321.
    for (int y = 2; y < 322; ++y) {
        for (int x = 2; x < 258; ++x) {
            ASSERT_EQ(at(x, y), color_of((x - 2) / 4, (y - 2) / 4)) << x << "," << y;
        }
    }
    expect_grey_panel_outside(258, 322);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 64; ++x) ASSERT_EQ(preview_at(x, y), color_of(x, y)) << x << "," << y;
    }
}

TEST_F(CanvasViewTest, AOneTileSpriteShowsABlockAndACentredPreview) {
    // The size has to change before select(), whose redraw is the one examined here.
    bank[7].width_tiles = 1;
    bank[7].height_tiles = 1;
    select(7);
    for (int y = 2; y < 34; ++y) {
        for (int x = 2; x < 34; ++x) ASSERT_EQ(at(x, y), color_of((x - 2) / 4, (y - 2) / 4));
    }
    expect_grey_panel_outside(34, 34);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 64; ++x) {
            // An 8 x 8 sprite centred in the 64 x 80 preview starts at (64 - 8) / 2 = 28 and (80 -
            // 8) / 2 = 36.
            const bool inside = x >= 28 && x < 36 && y >= 36 && y < 44;
            ASSERT_EQ(preview_at(x, y), inside ? color_of(x - 28, y - 36) : kBlack)
                << x << "," << y;
        }
    }
}

TEST_F(CanvasViewTest, TheSunkenEdgeFramesThePanel) {
    // The edge is two nested rings, dark at the top and left and light at the bottom and right. In
    // the outer ring the light sides own the shared corners: (418, 0) is still dark, but (419, 0)
    // and (0, 329) are white.
    EXPECT_EQ(at(0, 0), 0xFFA0A0A0);
    EXPECT_EQ(at(418, 0), 0xFFA0A0A0);
    EXPECT_EQ(at(419, 0), kWhite);
    EXPECT_EQ(at(0, 329), kWhite);
    EXPECT_EQ(at(1, 1), 0xFF696969);
    EXPECT_EQ(at(418, 328), 0xFFE3E3E3);
    EXPECT_EQ(at(418, 100), 0xFFE3E3E3);
    EXPECT_EQ(at(2, 2), color_of(0, 0));
}

TEST_F(CanvasViewTest, TheSelectionOutlineRunsAroundTheSelectedBlocks) {
    // The right and bottom values are exclusive, so this is the single pixel (0, 0), drawn as
    // client 2..5 in both directions.
    state.selection = {0, 0, 1, 1};
    host.render_canvas(kLargeSprite);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool on_ring = on_frame(x, y, 2, 5);
            if (on_ring) {
                // The outline alternates by the parity of x + y: (2, 2) is white and (3, 2) grey.
                EXPECT_EQ(at(x, y), (x + y) % 2 == 0 ? kWhite : kGrey) << x << "," << y;
            } else if (x >= 2 && y >= 2) {
                EXPECT_EQ(at(x, y), color_of((x - 2) / 4, (y - 2) / 4)) << x << "," << y;
            }
        }
    }
    // A corner dragged up and left shows the same box; an empty selection shows none.
    state.selection = {3, 3, 1, 1};
    host.render_canvas(kLargeSprite);
    // The sorted box is 1..3, pixels 1 and 2, or client 6 to 13. 6 + 6 is even and gives white; 13
    // + 6 is odd and gives grey.
    EXPECT_EQ(at(6, 6), kWhite);
    EXPECT_EQ(at(13, 6), kGrey);
    state.selection = {};
    host.render_canvas(kLargeSprite);
    EXPECT_EQ(at(2, 2), color_of(0, 0));
}

TEST_F(CanvasViewTest, WithoutARomOrASpriteItShowsTheEmptyState) {
    state.selection = {1, 1, 2, 2};
    const auto expect_empty = [&](const char* what) {
        for (int y = 2; y < kCanvasHeight - 2; ++y) {
            for (int x = 2; x < kCanvasWidth - 2; ++x) {
                const bool on_ring = on_frame(x, y, 6, 9);
                // The selection is still outlined with no sprite to show. Its grey dots match the
                // panel, so only the white half stands out.
                const std::uint32_t expected = on_ring && (x + y) % 2 == 0 ? kWhite : kGrey;
                ASSERT_EQ(at(x, y), expected) << what << " " << x << "," << y;
            }
        }
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 64; ++x) ASSERT_EQ(preview_at(x, y), kBlack) << what;
        }
    };
    host.render_canvas(-1);
    expect_empty("sprite -1");
    // The fixture's host answers yes and discard, so no question stops the close.
    ASSERT_TRUE(document.close(host));
    // A valid sprite number this time, so the empty state must come from the closed document
    // alone.
    host.render_canvas(kLargeSprite);
    expect_empty("no ROM");
}

TEST_F(CanvasViewTest, ChoosesTheCursorOfTheToolOverTheSprite) {
    state.selection = {2, 2, 4, 4};  // selection_hit: client 8..15 in both directions
    struct Case {
        Tool tool;
        int x, y;
        CanvasCursor cursor;
    };
    // The selection is hit where client / 4 is 2 or 3: 15 / 4 = 3 still moves it, while 16 / 4 = 4
    // and 7 / 4 = 1 miss. At x = 300 the pointer is off the sprite, which gives the arrow whatever
    // the tool.
    const Case cases[] = {
        {Tool::Pencil, 1, 1, CanvasCursor::Pencil},
        {Tool::Pencil, 0, 1, CanvasCursor::Arrow},
        {Tool::Pencil, 258, 100, CanvasCursor::Arrow},
        {Tool::Pencil, 100, 322, CanvasCursor::Arrow},
        {Tool::Fill, 257, 321, CanvasCursor::Fill},
        {Tool::Line, 50, 50, CanvasCursor::Crosshair},
        {Tool::Rectangle, 50, 50, CanvasCursor::Crosshair},
        {Tool::Ellipse, 50, 50, CanvasCursor::Crosshair},
        {Tool::RoundRect, 50, 50, CanvasCursor::Crosshair},
        {Tool::Select, 8, 8, CanvasCursor::Move},
        {Tool::Select, 15, 15, CanvasCursor::Move},
        {Tool::Select, 16, 12, CanvasCursor::Crosshair},
        {Tool::Select, 7, 12, CanvasCursor::Crosshair},
        {Tool::Select, 300, 12, CanvasCursor::Arrow},
        {Tool::Eyedropper, 50, 50, CanvasCursor::Eyedropper},
    };
    for (const Case& c : cases) {
        state.current_tool = c.tool;
        // canvas_cursor() takes no point, so the move has to come first to set the pointer's
        // place. No button is down, so nothing is drawn.
        canvas_mouse_move(canvas, c.x, c.y);
        EXPECT_EQ(canvas_cursor(canvas), c.cursor)
            << "tool " << static_cast<int>(c.tool) << " at " << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace vornik::test
