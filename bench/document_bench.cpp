// The sprite document's file commands on the sample image held in memory, each beside its
// floor:
//   open:       Open ROM with nothing unsaved (title check, the table, the reads, decoding
//               every sprite and palette), on the sample that follows its own table and on the
//               one the catalogue numbers, each against clearing a byte for every pixel plus one
//               read of the table and headers (where there is a table) and of the sprite span;
//   save all:   Save All's writing, through the journal and with its syncs (free on the memory
//               file system the sample lies in), with one sprite and with every sprite edited,
//               against one write of that span;
//   unsaved:    the unsaved-changes check with nothing edited (target: under 10 us).
// The window's own share of these commands is measured in app_bench.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/file_floors.h"
#include "bench/ratio_reporter.h"
#include "model/sprite_document.h"
#include "rom/sprite_data.h"
#include "tools/sample_image.h"

namespace vornik {
namespace {

using bench::catalogue_open_floor;
using bench::catalogue_sample;
using bench::open_floor;
using bench::sample;
using bench::save_floor;

class SilentPrompt : public DocumentPrompt {
public:
    void show_message(const std::string&) override { std::abort(); }
    bool ask_yes_no(const std::string&) override { std::abort(); }
    SaveAnswer ask_save_changes() override { std::abort(); }
};

void open_path(benchmark::State& state, const std::string& path) {
    SpriteDocument document;
    SilentPrompt prompt;
    for (auto _ : state) {
        if (!document.open(path, prompt)) state.SkipWithError("open failed");
        benchmark::ClobberMemory();
    }
}

void open_image(benchmark::State& state) { open_path(state, sample().path); }
void open_catalogue_image(benchmark::State& state) { open_path(state, catalogue_sample().path); }

// The writes stay unrecorded as saved, so the same sprites count as edited at every round.
void save_all_without_sync(benchmark::State& state) {
    SpriteDocument document;
    SilentPrompt prompt;
    if (!document.open(sample().path, prompt)) std::abort();
    const int edited = static_cast<int>(state.range(0));
    const int count = static_cast<int>(document.bank().size());
    // Marked through the grid, as an edit marks them: a sprite only marked would be copied,
    // not encoded.
    for (int i = 0; i < edited; ++i) document.bank()[static_cast<std::size_t>(i * (count / edited))].edit_pixels();
    for (auto _ : state) {
        if (!document.write_edited_sprites()) state.SkipWithError("write failed");
    }
}

void unsaved_check(benchmark::State& state) {
    SpriteDocument document;
    SilentPrompt prompt;
    if (!document.open(sample().path, prompt)) std::abort();
    for (auto _ : state) benchmark::DoNotOptimize(document.has_unsaved_changes());
}

BENCHMARK(open_floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(open_image)->Unit(benchmark::kMicrosecond);
BENCHMARK(catalogue_open_floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(open_catalogue_image)->Unit(benchmark::kMicrosecond);
BENCHMARK(save_floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(save_all_without_sync)->Arg(1)->Arg(kSampleSpriteCount)->Unit(benchmark::kMicrosecond);
BENCHMARK(unsaved_check)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vornik

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    vornik::RatioReporter reporter({{"open, the table followed", "open_image", "open_floor", 1.5},
                                    {"open, the catalogue", "open_catalogue_image", "catalogue_open_floor", 1.5},
                                    {"save all, one edited", "save_all_without_sync/1", "save_floor", 2.0},
                                    {"save all, all edited", "save_all_without_sync/1146", "save_floor", 8.0}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
