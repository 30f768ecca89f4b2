// Peak resident memory of the whole process, as the process reports it, under a virtual X
// server with openbox, which this program starts for itself: the editor after start-up and
// with the sample image open, against a bare QDialog of the editor's size and window flags.
// Each figure comes from a fresh process of the probe program (the median of three), started
// as the start-up benchmark starts the program, since a peak can only grow within one.
// Arguments are ignored, so that bench.sh can hand every benchmark the same ones.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "bench/memory_probe.h"
#include "bench/x_session.h"
#include "tools/sample_image.h"

namespace vornik::bench {
namespace {

MemoryProbe run_probe(Subject subject, const MemoryProbe& frame, const std::string& image) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) fail("cannot make a pipe");
    const pid_t pid = start_process({MEMORY_PROBE, std::to_string(static_cast<int>(subject)),
                                     std::to_string(frame.width), std::to_string(frame.height),
                                     std::to_string(frame.flags), image},
                                    fds[1]);
    ::close(fds[1]);
    MemoryProbe probe;
    const bool received = ::read(fds[0], &probe, sizeof probe) == static_cast<ssize_t>(sizeof probe);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0) fail("the probe process failed");
    return probe;
}

MemoryProbe median_of_three(Subject subject, const MemoryProbe& frame, const std::string& image) {
    std::array<MemoryProbe, 3> runs;
    for (MemoryProbe& run : runs) run = run_probe(subject, frame, image);
    std::ranges::sort(runs, {}, &MemoryProbe::peak_kib);
    return runs[1];
}

double mib(long kib) { return static_cast<double>(kib) / 1024.0; }

}  // namespace
}  // namespace vornik::bench

int main() {
    using namespace vornik::bench;
    const XSession session;
    const std::string image = session.folder() + "/sample.smc";
    if (!vornik::write_sample_image(image)) fail("cannot write the sample image");

    const MemoryProbe editor = median_of_three(Subject::editor, {}, image);
    const MemoryProbe opened = median_of_three(Subject::editor_with_image, {}, image);
    const MemoryProbe bare = median_of_three(Subject::bare_dialog, editor, image);

    std::printf("peak resident size, median of three processes, Xvfb with openbox:\n");
    std::printf("  bare dialog           %7.1f MiB\n", mib(bare.peak_kib));
    std::printf("  editor after start-up %7.1f MiB  %.2f x the bare dialog (target: within 1.25 x)\n",
                mib(editor.peak_kib), static_cast<double>(editor.peak_kib) / static_cast<double>(bare.peak_kib));
    std::printf("  editor, image open    %7.1f MiB  %+.1f MiB over the bare dialog (target: within 10 MiB)\n",
                mib(opened.peak_kib), mib(opened.peak_kib - bare.peak_kib));
    return 0;
}
