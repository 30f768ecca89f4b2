// vornik-tool's picture commands as a user runs them, the program started anew each time, on
// the sample image in memory, timed by the clock on the wall since the work is the child's:
//   import: all 1144 pictures that export wrote, so that nothing changes, against
//   export:  writing those 1144 pictures (target: import within 2 x export).

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/file_floors.h"
#include "bench/ratio_reporter.h"

extern char** environ;

namespace vornik {
namespace {

// Runs vornik-tool with these arguments, its output thrown away; true when it exits with 0.
bool run_tool(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), VORNIK_TOOL);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, VORNIK_TOOL, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The pictures the import reads, written once.
const std::string& exported_pictures() {
    static const std::string dir = [] {
        std::string pictures = bench::sample().dir + "/pictures";
        if (!run_tool({"export", bench::sample().path, pictures})) std::abort();
        return pictures;
    }();
    return dir;
}

void export_pictures(benchmark::State& state) {
    const std::string dir = bench::sample().dir + "/export";
    for (auto _ : state) {
        if (!run_tool({"export", bench::sample().path, dir})) state.SkipWithError("export failed");
    }
}

void import_unchanged(benchmark::State& state) {
    const std::string& dir = exported_pictures();
    for (auto _ : state) {
        if (!run_tool({"import", bench::sample().path, dir})) state.SkipWithError("import failed");
    }
}

BENCHMARK(export_pictures)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(import_unchanged)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vornik

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    vornik::RatioReporter reporter({{"import, nothing changed", "import_unchanged", "export_pictures", 2.0}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
