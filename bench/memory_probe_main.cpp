// The memory benchmark's probe: a process of its own that starts the application as the
// program does, shows one window until it is exposed, and writes its peak resident size and
// the window's size and flags to descriptor 3. Run as
//   memory_probe SUBJECT WIDTH HEIGHT FLAGS IMAGE
// where SUBJECT is a Subject's number, WIDTH, HEIGHT and FLAGS are the bare dialog's, and
// IMAGE is the file the editor opens.

#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/editor_app.h"
#include "app/editor_dlg.h"
#include "bench/memory_probe.h"
#include "bench/shown_window.h"
#include "model/command_ids.h"

namespace vornik {
namespace {

using bench::MemoryProbe;
using bench::Subject;

// Shown, exposed and with the events that came meanwhile run.
void show_window(QWidget& window) {
    bench::show_until_exposed(window);
    QCoreApplication::processEvents();
}

class ProbeEditorDlg : public CEditorDlg {
public:
    ProbeEditorDlg(SpriteDocument& document, EditorState& state, std::string path)
        : CEditorDlg(document, state), path_(std::move(path)) {}
    std::optional<std::string> choose_rom_path() override { return path_; }
    void show_message(const std::string&) override { std::abort(); }
    bool ask_yes_no(const std::string&) override { std::abort(); }
    SaveAnswer ask_save_changes() override { std::abort(); }

private:
    std::string path_;
};

long peak_kib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

MemoryProbe run_subject(Subject subject, const MemoryProbe& frame, const std::string& image) {
    int argc = 1;
    char name[] = "vornik";
    char* argv[] = {name, nullptr};
    // The editor runs in its own application object, as the program does.
    const std::unique_ptr<QApplication> app = subject == Subject::bare_dialog
                                                  ? std::make_unique<QApplication>(argc, argv)
                                                  : std::make_unique<CEditorApp>(argc, argv);
    MemoryProbe probe;
    if (subject == Subject::bare_dialog) {
        QDialog dialog(nullptr, Qt::WindowFlags::fromInt(frame.flags));
        dialog.setFixedSize(frame.width, frame.height);
        show_window(dialog);
        probe.peak_kib = peak_kib();
        return probe;
    }
    SpriteDocument document;
    auto state = std::make_unique<EditorState>();
    ProbeEditorDlg dialog(document, *state, image);
    show_window(dialog);
    if (subject == Subject::editor_with_image) {
        dialog.run_command(kCommandOpenRom);
        if (!document.is_open()) std::abort();
        QCoreApplication::processEvents();
    }
    probe.peak_kib = peak_kib();
    probe.width = dialog.width();
    probe.height = dialog.height();
    probe.flags = dialog.windowFlags().toInt();
    return probe;
}

}  // namespace
}  // namespace vornik

int main(int argc, char** argv) {
    using namespace vornik;
    if (argc != 6) return 2;
    const MemoryProbe frame{0, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4])};
    const MemoryProbe probe = run_subject(static_cast<bench::Subject>(std::atoi(argv[1])), frame, argv[5]);
    const bool sent = ::write(3, &probe, sizeof probe) == static_cast<ssize_t>(sizeof probe);
    // Ends without the exit handlers: what the system's libraries leave at exit (D-Bus does)
    // would fail a sanitized build's leak check after the figure was taken.
    std::_Exit(sent ? 0 : 1);
}
