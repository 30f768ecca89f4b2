// Start-up of the main window: constructing CEditorDlg and showing it until the window
// system reports it exposed (its first paint included), against a bare QDialog of the same
// size shown the same way, on the offscreen platform. Tearing each window down is not timed.
// The ratio is printed after the table.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QWindow>
#include <memory>

#include "app/editor_dlg.h"
#include "bench/ratio_reporter.h"

namespace vornik {
namespace {

void show_until_exposed(QWidget& window) {
    window.show();
    while (window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) {
        QCoreApplication::processEvents();
    }
}

// The editor window's size and window flags, which the bare dialog copies. Making one editor
// here also pays the process's one-time costs (fonts, style, image readers) before either
// side is timed.
struct EditorFrame {
    QSize size;
    Qt::WindowFlags flags;
};

EditorFrame editor_frame() {
    static const EditorFrame frame = [] {
        auto bank = std::make_unique<SpriteBank>();
        EditorState state;
        CEditorDlg editor(*bank, state);
        return EditorFrame{editor.size(), editor.windowFlags()};
    }();
    return frame;
}

void bare_dialog_floor(benchmark::State& state) {
    const EditorFrame frame = editor_frame();
    for (auto _ : state) {
        auto dialog = std::make_unique<QDialog>(nullptr, frame.flags);
        dialog->setFixedSize(frame.size);
        show_until_exposed(*dialog);
        state.PauseTiming();
        dialog.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void editor_window_start_up(benchmark::State& state) {
    // The application owns the bank and the editing state for the whole run, not the window.
    auto bank = std::make_unique<SpriteBank>();
    auto editor_state = std::make_unique<EditorState>();
    editor_frame();
    for (auto _ : state) {
        auto dialog = std::make_unique<CEditorDlg>(*bank, *editor_state);
        show_until_exposed(*dialog);
        state.PauseTiming();
        dialog.reset();
        *editor_state = EditorState{};
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

BENCHMARK(bare_dialog_floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(editor_window_start_up)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vornik

int main(int argc, char** argv) {
    // Both windows on the offscreen platform: no screen is needed, and none may be there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    vornik::RatioReporter reporter({{"editor window start-up", "editor_window_start_up", "bare_dialog_floor", 1.5}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
