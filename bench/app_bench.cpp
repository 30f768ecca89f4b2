// The main window, on the offscreen platform:
//   open:      Open ROM as the menu runs it, from the chosen file to sprite 0 shown with the
//              controls enabled, on the sample that follows its own table and on the one the
//              catalogue numbers, each against clearing a byte for every pixel plus one read of
//              the table and headers (where there is a table) and of the 280,000-byte sprite span;
//              beside them, the file steps every opening makes besides those reads (open, status,
//              lock, the path, the journal looked for, the title, the table's references and the
//              palettes), as a multiple of the same floor. A load decodes no sprite: the opening's
//              choice of sprite 0 decodes it as it composes the canvas, and the paint that follows
//              draws what was composed, decoding nothing;
//   save all:  Save All as the button runs it, to the last byte handed to the system, with one
//              sprite and with every sprite edited, against one write of that span, after the
//              first save, which alone copies the file to its backup. The image lies in a
//              memory file system where there is one, so that the sync costs nothing and the
//              writes are what is measured;
//   save sprite: Save Sprite of sprite 0 as the menu runs it, against one write of its bytes;
//   drag:      1000 mouse moves of a Rectangle drag over sprite 18 sent to the window, each
//              followed by the repaint it causes, against the same moves sent to a bare widget
//              that fills a 420 x 330 image at each and paints it; the same drag with the
//              group window open, which follows each step;
//   walk:      the group window's walk for two seconds with nothing edited, as a share of one
//              core (the counter cpu_percent).
// The ratios are printed after the table. Start-up is measured as a whole process, in
// start_up_bench.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "app/editor_dlg.h"
#include "app/group_window.h"
#include "bench/file_floors.h"
#include "bench/ratio_reporter.h"
#include "bench/shown_window.h"
#include "app/control_ids.h"
#include "model/command_ids.h"
#include "rom/sprite_data.h"
#include "tools/sample_image.h"

namespace vornik {
namespace {

using bench::catalogue_open_floor;
using bench::catalogue_sample;
using bench::open_file_steps;
using bench::open_floor;
using bench::sample;
using bench::save_floor;
using bench::show_until_exposed;
using bench::sprite_save_floor;

// The real window with the file dialog answered and no question expected.
class BenchEditorDlg : public CEditorDlg {
public:
    BenchEditorDlg(SpriteDocument& document, EditorState& state, std::string path)
        : CEditorDlg(document, state), path_(std::move(path)) {}
    std::optional<std::string> choose_rom_path() override { return path_; }
    void show_message(const std::string&) override { std::abort(); }
    bool ask_yes_no(const std::string&) override { std::abort(); }
    SaveAnswer ask_save_changes() override { std::abort(); }

private:
    std::string path_;
};

struct OpenEditor {
    explicit OpenEditor(const std::string& path = sample().path) : dialog(document, state, path) {
        show_until_exposed(dialog);
        dialog.run_command(kCommandOpenRom);
        if (!document.is_open()) std::abort();
    }
    SpriteDocument document;
    EditorState state;
    BenchEditorDlg dialog;
};

void open_rom_command_on(benchmark::State& state, const std::string& path) {
    OpenEditor editor(path);
    for (auto _ : state) {
        editor.dialog.run_command(kCommandOpenRom);
        benchmark::ClobberMemory();
    }
}

void open_rom_command(benchmark::State& state) { open_rom_command_on(state, sample().path); }
void open_rom_command_catalogue(benchmark::State& state) { open_rom_command_on(state, catalogue_sample().path); }

// Each round edits the same sprites anew, as a user would between saves.
void save_all_command(benchmark::State& state) {
    OpenEditor editor;
    editor.dialog.run_command(kCommandSaveAll);  // the backup copy, made by the first save of an opening
    const int edited = static_cast<int>(state.range(0));
    std::uint8_t value = 1;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < edited; ++i) {
            const int count = static_cast<int>(editor.document.bank().size());
            SpriteRecord& record = editor.document.bank()[static_cast<std::size_t>(i * (count / edited))];
            record.edit_pixels().at(0, 0) = value;
        }
        value = static_cast<std::uint8_t>(value % 15 + 1);
        state.ResumeTiming();
        editor.dialog.run_command(kCommandSaveAll);
    }
}

// Sprite 0, current after the opening, edited anew each round and saved with Save Sprite.
void save_sprite_command(benchmark::State& state) {
    OpenEditor editor;
    editor.dialog.run_command(kCommandSaveAll);  // the backup copy, made by the first save of an opening
    std::uint8_t value = 1;
    for (auto _ : state) {
        state.PauseTiming();
        editor.document.bank()[0].edit_pixels().at(0, 0) = value;
        value = static_cast<std::uint8_t>(value % 15 + 1);
        state.ResumeTiming();
        editor.dialog.run_command(kCommandSaveSprite);
    }
}

// The pointer over a drag: two and three client pixels a move, to and fro over sprite 18.
constexpr int kDragMoves = 1000;

int to_and_fro(int t, int span) {
    const int phase = t % (2 * span);
    return phase < span ? phase : 2 * span - phase;
}

QPoint drag_point(int k) { return {20 + to_and_fro(2 * k, 220), 20 + to_and_fro(3 * k, 280)}; }

// A move with the left button held, as the window system delivers it, and the paints it
// asked for.
void move_and_repaint(QWidget* widget, QPoint point) {
    QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QCoreApplication::processEvents();
}

// Fills its 420 x 330 picture at every move and paints it.
class BareCanvas : public QWidget {
public:
    BareCanvas() : picture_(420, 330, QImage::Format_RGB32) { setFixedSize(picture_.size()); }

protected:
    void mouseMoveEvent(QMouseEvent* event) override {
        picture_.fill(qRgb(event->position().toPoint().x() & 0xFF, 0x7F, 0x7F));
        update();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, picture_);
    }

private:
    QImage picture_;
};

void drag_floor(benchmark::State& state) {
    BareCanvas canvas;
    show_until_exposed(canvas);
    for (auto _ : state) {
        for (int k = 0; k < kDragMoves; ++k) move_and_repaint(&canvas, drag_point(k));
    }
}

void rectangle_drag(benchmark::State& state, bool group_window) {
    OpenEditor editor;
    editor.dialog.select_sprite(18);
    if (group_window) {
        editor.dialog.run_command(kCommandGroupWindow);
        show_until_exposed(*editor.dialog.group_window());
    }
    static_cast<QPushButton*>(editor.dialog.control(kControlToolRectangle))->click();
    QWidget* area = editor.dialog.client_area();
    QMouseEvent press(QEvent::MouseButtonPress, drag_point(0), area->mapToGlobal(drag_point(0)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &press);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        for (int k = 0; k < kDragMoves; ++k) move_and_repaint(area, drag_point(k));
    }
}

void rectangle_drag(benchmark::State& state) { rectangle_drag(state, false); }
void rectangle_drag_group_window(benchmark::State& state) { rectangle_drag(state, true); }

double process_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void group_walk(benchmark::State& state) {
    OpenEditor editor;
    editor.dialog.select_sprite(18);
    editor.dialog.run_command(kCommandGroupWindow);
    show_until_exposed(*editor.dialog.group_window());
    constexpr int kWalkMs = 2000;
    double busy = 0;
    for (auto _ : state) {
        const double start = process_seconds();
        QEventLoop loop;
        QTimer::singleShot(kWalkMs, &loop, &QEventLoop::quit);
        loop.exec();
        busy += process_seconds() - start;
    }
    state.counters["cpu_percent"] = 100 * busy / (static_cast<double>(state.iterations()) * kWalkMs / 1000);
}

BENCHMARK(open_floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(open_file_steps)->Unit(benchmark::kMicrosecond);
BENCHMARK(catalogue_open_floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(open_rom_command_catalogue)->Unit(benchmark::kMicrosecond);
BENCHMARK(open_rom_command)->Unit(benchmark::kMicrosecond);
BENCHMARK(save_floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(save_all_command)->Arg(1)->Arg(kSampleSpriteCount)->Unit(benchmark::kMicrosecond);
BENCHMARK(sprite_save_floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(save_sprite_command)->Unit(benchmark::kMicrosecond);
BENCHMARK(drag_floor)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(rectangle_drag)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(rectangle_drag_group_window)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(group_walk)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace vornik

int main(int argc, char** argv) {
    // The windows on the offscreen platform: no screen is needed, and none may be there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    vornik::RatioReporter reporter({{"Open's own file steps", "open_file_steps", "open_floor", 0},
                                    {"Open ROM command, table", "open_rom_command", "open_floor", 1.5},
                                    {"Open ROM command, catalogue", "open_rom_command_catalogue", "catalogue_open_floor", 1.5},
                                    {"Save All, one edited", "save_all_command/1", "save_floor", 2.0},
                                    {"Save All, all edited", "save_all_command/1146", "save_floor", 8.0},
                                    {"Save Sprite", "save_sprite_command", "sprite_save_floor", 2.0},
                                    {"Rectangle drag", "rectangle_drag", "drag_floor", 1.2},
                                    {"Drag, group window open", "rectangle_drag_group_window", "drag_floor", 1.5}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
