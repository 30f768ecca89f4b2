#pragma once
// A bank loaded from a sample image, a fresh editing record, a window stand-in that redraws
// through the real canvas as the main window does, and a mouse that speaks in sprite pixels.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/canvas_mapping.h"
#include "canvas/canvas_mouse.h"
#include "canvas/canvas_view.h"
#include "model/command_ids.h"
#include "tools/sample_image.h"

namespace vornik::test {

inline constexpr int kLargeSprite = 18;  // 8 x 10 tiles, the whole grid
inline constexpr int kSmallSprite = 0;   // 4 x 6 tiles: 32 x 48 pixels

// Client point on the middle of sprite pixel n, in either direction.
inline int client(int sprite_pixel) { return kCanvasOrigin + 4 * sprite_pixel + 1; }

class CanvasHost : public EditorHost {
public:
    void render_canvas(int sprite) override {
        log.push_back("render " + std::to_string(sprite));
        vornik::render_canvas(*canvas, sprite);
    }
    void show_canvas(ScreenImage shown_canvas, ScreenImage shown_preview) override {
        ++shows;
        canvas_shown = shown_canvas;
        preview_shown = shown_preview;
    }
    void enable_command(int id, bool enabled) override { commands[id] = enabled; }
    bool is_command_enabled(int id) const override {
        const auto it = commands.find(id);
        return it != commands.end() && it->second;
    }
    void show_tool_options(Tool) override {}
    void capture_mouse() override { log.push_back("capture"); }
    void release_mouse() override { log.push_back("release"); }
    void hide_picker() override { log.push_back("hide picker"); }
    int line_size() const override { return line_size_value; }
    int curve_radius() const override { return curve_radius_value; }
    void set_indicator_color(int which, std::uint32_t rgb) override {
        log.push_back("indicator " + std::to_string(which) + " " + std::to_string(rgb));
    }
    void show_message(const std::string& text) override { log.push_back("message " + text); }
    bool ask_yes_no(const std::string&) override { return true; }
    SaveAnswer ask_save_changes() override { return SaveAnswer::discard; }

    Canvas* canvas = nullptr;
    std::vector<std::string> log;
    std::map<int, bool> commands;
    int shows = 0;
    ScreenImage canvas_shown{};
    ScreenImage preview_shown{};
    int line_size_value = 1;
    int curve_radius_value = 5;
};

class CanvasTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::filesystem::path dir = testing::TempDir();
        sample_path() = (dir / "vornik_canvas_sample.smc").string();
        ASSERT_TRUE(write_sample_image(sample_path(), true).ok);
    }
    static std::string& sample_path() {
        static std::string path;
        return path;
    }

    CanvasTest() : bank(document.bank()), canvas(state, document, host) {
        host.canvas = &canvas;
    }

    void SetUp() override {
        ASSERT_TRUE(document.open(sample_path(), host));
        select(kLargeSprite);
    }

    // What selecting a sprite does for the canvas: its palette becomes current, it is shown.
    void select(int sprite) {
        state.current_sprite = sprite;
        state.current_palette = bank[static_cast<std::size_t>(sprite)].palette;
        host.render_canvas(sprite);
        host.log.clear();
    }

    SpriteRecord& record() { return bank[static_cast<std::size_t>(state.current_sprite)]; }
    PixelGrid& pixels() { return record().pixels; }

    // Every byte of the current grid set to `index`, and shown.
    void fill_grid(std::uint8_t index) {
        pixels().bytes.fill(index);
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

    int undo_depth() const { return state.undo_history.undo_depth; }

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
    CanvasHost host;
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
