// Opening and Save All on the sample image in the page cache, each beside its floor:
//   open:     the title check and loading all 1144 sprites and their palettes, against
//             clearing the bank's 1144 grids plus one read of the 280,000-byte sprite span;
//   save all: Save All without the final sync, against one write of that span.
// The ratios are printed after the table.

#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "rom/rom_open.h"
#include "rom/save_commands.h"
#include "tools/sample_image.h"

namespace vornik {
namespace {

constexpr std::size_t kSpanBytes = 280'000;

class SilentPrompt : public UserPrompt {
public:
    void show_message(const std::string&) override { std::abort(); }
    bool ask_yes_no(const std::string&) override { std::abort(); }
};

// One sample image for the whole run, read once so that it sits in the page cache.
struct Sample {
    Sample() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vornik-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        dir = pattern;
        path = dir + "/sample.smc";
        if (!write_sample_image(path)) std::abort();
        fd = ::open(path.c_str(), O_RDWR);
        std::vector<std::uint8_t> all(kSampleImageSize);
        if (fd < 0 || ::pread(fd, all.data(), all.size(), 0) != static_cast<ssize_t>(all.size())) std::abort();
    }
    ~Sample() {
        ::close(fd);
        std::filesystem::remove_all(dir);
    }
    std::string dir, path;
    int fd = -1;
};

Sample& sample() {
    static Sample s;
    return s;
}

void open_floor(benchmark::State& state) {
    auto bank = std::make_unique<SpriteBank>();
    std::vector<std::uint8_t> span(kSpanBytes);
    for (auto _ : state) {
        for (SpriteRecord& record : *bank) record.pixels.clear();
        if (::pread(sample().fd, span.data(), span.size(), kSpriteDataStart) != static_cast<ssize_t>(kSpanBytes)) {
            state.SkipWithError("read failed");
        }
        benchmark::DoNotOptimize(span.data());
        benchmark::ClobberMemory();
    }
}

void open_image(benchmark::State& state) {
    auto bank = std::make_unique<SpriteBank>();
    RomFile rom_file;
    SilentPrompt prompt;
    for (auto _ : state) {
        if (!open_rom(rom_file, *bank, sample().path, prompt)) state.SkipWithError("open failed");
        benchmark::ClobberMemory();
    }
}

void save_floor(benchmark::State& state) {
    std::vector<std::uint8_t> span(kSpanBytes);
    if (::pread(sample().fd, span.data(), span.size(), kSpriteDataStart) != static_cast<ssize_t>(kSpanBytes)) std::abort();
    for (auto _ : state) {
        if (::pwrite(sample().fd, span.data(), span.size(), kSpriteDataStart) != static_cast<ssize_t>(kSpanBytes)) {
            state.SkipWithError("write failed");
        }
    }
}

void save_all_without_sync(benchmark::State& state) {
    auto bank = std::make_unique<SpriteBank>();
    RomFile rom_file;
    SilentPrompt prompt;
    if (!open_rom(rom_file, *bank, sample().path, prompt)) std::abort();
    for (auto _ : state) {
        if (!write_all_sprites(rom_file, *bank)) state.SkipWithError("write failed");
    }
}

BENCHMARK(open_floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(open_image)->Unit(benchmark::kMicrosecond);
BENCHMARK(save_floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(save_all_without_sync)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vornik

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    vornik::RatioReporter reporter({{"open", "open_image", "open_floor", 1.5},
                                    {"save all without sync", "save_all_without_sync", "save_floor", 8.0}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
