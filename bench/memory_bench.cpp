// Peak resident memory of the whole process, as the system reports it, under a virtual X
// server with openbox, which this program starts for itself: the editor after start-up and
// with the sample image open, against a bare QDialog of the editor's size and window flags.
// Each figure comes from a fresh process (the median of three), since a peak can only grow
// within one. Arguments are ignored, so that bench.sh can hand every benchmark the same ones.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/editor_app.h"
#include "app/editor_dlg.h"
#include "bench/x_session.h"
#include "model/command_ids.h"
#include "tools/sample_image.h"

namespace vornik {
namespace {

// What a child process reports: its peak resident size and the window it showed.
struct Probe {
    long peak_kib = 0;
    int width = 0, height = 0;
    int flags = 0;
};

enum class Subject { bare_dialog, editor, editor_with_image };

void show_until_exposed(QWidget& window) {
    window.show();
    while (window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) {
        QCoreApplication::processEvents();
    }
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

// Runs in the child: starts the application as the program does and shows the subject.
Probe run_subject(Subject subject, const Probe& frame, const std::string& image) {
    int argc = 1;
    char name[] = "vornik";
    char* argv[] = {name, nullptr};
    // The editor runs in its own application object, as the program does.
    const std::unique_ptr<QApplication> app = subject == Subject::bare_dialog
                                                  ? std::make_unique<QApplication>(argc, argv)
                                                  : std::make_unique<CEditorApp>(argc, argv);
    Probe probe;
    if (subject == Subject::bare_dialog) {
        QDialog dialog(nullptr, Qt::WindowFlags::fromInt(frame.flags));
        dialog.setFixedSize(frame.width, frame.height);
        show_until_exposed(dialog);
        probe.peak_kib = peak_kib();
        return probe;
    }
    SpriteDocument document;
    auto state = std::make_unique<EditorState>();
    ProbeEditorDlg dialog(document, *state, image);
    show_until_exposed(dialog);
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

Probe probe_in_child(Subject subject, const Probe& frame, const std::string& image) {
    int fds[2];
    if (::pipe(fds) != 0) std::abort();
    const pid_t pid = ::fork();
    if (pid < 0) std::abort();
    if (pid == 0) {
        ::close(fds[0]);
        const Probe probe = run_subject(subject, frame, image);
        const bool sent = ::write(fds[1], &probe, sizeof probe) == static_cast<ssize_t>(sizeof probe);
        std::_Exit(sent ? 0 : 1);
    }
    ::close(fds[1]);
    Probe probe;
    const bool received = ::read(fds[0], &probe, sizeof probe) == static_cast<ssize_t>(sizeof probe);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0) bench::fail("the child process failed");
    return probe;
}

Probe median_of_three(Subject subject, const Probe& frame, const std::string& image) {
    std::array<Probe, 3> runs;
    for (Probe& run : runs) run = probe_in_child(subject, frame, image);
    std::ranges::sort(runs, {}, &Probe::peak_kib);
    return runs[1];
}

double mib(long kib) { return static_cast<double>(kib) / 1024.0; }

}  // namespace
}  // namespace vornik

int main() {
    using namespace vornik;
    const bench::XSession session;
    const std::string image = session.folder() + "/sample.smc";
    if (!write_sample_image(image)) bench::fail("cannot write the sample image");

    const Probe editor = median_of_three(Subject::editor, {}, image);
    const Probe opened = median_of_three(Subject::editor_with_image, {}, image);
    const Probe bare = median_of_three(Subject::bare_dialog, editor, image);

    std::printf("peak resident size, median of three processes, Xvfb with openbox:\n");
    std::printf("  bare dialog           %7.1f MiB\n", mib(bare.peak_kib));
    std::printf("  editor after start-up %7.1f MiB  %.2f x the bare dialog (target: within 1.25 x)\n",
                mib(editor.peak_kib), static_cast<double>(editor.peak_kib) / static_cast<double>(bare.peak_kib));
    std::printf("  editor, image open    %7.1f MiB  %+.1f MiB over the bare dialog (target: within 10 MiB)\n",
                mib(opened.peak_kib), mib(opened.peak_kib - bare.peak_kib));
    return 0;
}
