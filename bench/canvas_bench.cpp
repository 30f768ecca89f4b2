// One drag step of the Rectangle tool on sprite 18 (8 x 10 tiles, the whole grid): the shape
// redrawn from the backdrop, the read-back and the render of the canvas and the preview,
// against filling a 420 x 330 true-colour image once. The ratio is printed after the table.

#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "canvas/canvas.h"
#include "canvas/canvas_mapping.h"
#include "canvas/canvas_view.h"
#include "canvas/current_sprite.h"
#include "canvas/drawing_tools.h"
#include "rom/rom_open.h"
#include "tools/sample_image.h"

namespace vornik {
namespace {

constexpr int kDragSprite = 18;

// A window whose paint composes at once and shows nothing: the screen copy is the window's, not
// the canvas's, cost.
class QuietHost : public EditorHost {
public:
    explicit QuietHost(Canvas*& canvas) : canvas_(canvas) {}
    void render_canvas(int sprite) override { compose_canvas(*canvas_, sprite); }
    void enable_command(int, bool) override {}
    bool is_command_enabled(int) const override { return true; }
    void show_tool_options(Tool) override {}
    void capture_mouse() override {}
    void release_mouse() override {}
    void hide_picker() override {}
    int line_size() const override { return 1; }
    int curve_radius() const override { return 5; }
    void set_indicator_color(int, std::uint32_t) override {}
    void show_message(const std::string&) override { std::abort(); }
    bool ask_yes_no(const std::string&) override { std::abort(); }
    SaveAnswer ask_save_changes() override { std::abort(); }

private:
    Canvas*& canvas_;
};

// The sample image, the bank loaded from it and a canvas on sprite 18 mid-way through a
// rectangle drag.
struct Editor {
    Editor() : host(canvas_ref), canvas(state, document, host) {
        canvas_ref = &canvas;
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vornik-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        dir = pattern;
        const std::string path = dir + "/sample.smc";
        if (!write_sample_image(path) || !document.open(path, host)) std::abort();
        state.primary_color = 3;
        state.secondary_color = 9;
        select_sprite(canvas, kDragSprite);
        state.current_tool = Tool::Rectangle;
        state.fill_mode = FillMode::Background;
        select_drawing_tools(canvas, 0);
        begin_shape(canvas, sprite_point(10, 10));
    }
    ~Editor() { std::filesystem::remove_all(dir); }

    std::string dir;
    SpriteDocument document;
    EditorState state;
    Canvas* canvas_ref = nullptr;
    QuietHost host;
    Canvas canvas;
};

void fill_image_floor(benchmark::State& state) {
    std::vector<std::uint32_t> image(static_cast<std::size_t>(kCanvasWidth * kCanvasHeight));
    std::uint32_t value = 0xFF7F7F7F;
    for (auto _ : state) {
        std::fill(image.begin(), image.end(), value++);
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
}

void rectangle_drag_step(benchmark::State& state) {
    static Editor editor;
    // The pointer moves between two corners, so that every step draws a different box.
    const int corners[2][2] = {{230, 300}, {200, 250}};
    int step = 0;
    for (auto _ : state) {
        const auto& corner = corners[step++ & 1];
        drag_shape(editor.canvas, sprite_point(corner[0], corner[1]));
        compose_canvas(editor.canvas, kDragSprite);
        benchmark::DoNotOptimize(editor.canvas.canvas_image.pixels());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(fill_image_floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(rectangle_drag_step)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vornik

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    vornik::RatioReporter reporter({{"rectangle drag step", "rectangle_drag_step", "fill_image_floor", 3.0}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
