// Following the game's own sprite table in the sample with the original layout, each beside
// its floor:
//   from the file:   read_sprite_table on the open file, against one read of the bytes it
//                    takes (the table and every header);
//   from memory:     the same on the image held in memory, against copying those bytes.
// Each reading replaces the one before, as a document's table is replaced at the next open.

#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "bench/file_floors.h"
#include "rom/rom_file.h"
#include "rom/sprite_table.h"
#include "tools/sample_image.h"

namespace vornik {
namespace {

constexpr RomLayout kLayout = RomLayout::headered();
// The original table and the headers after it.
const std::uint32_t kTableStart = kLayout.from_headerless(0x2F133F), kHeadersEnd = kLayout.from_headerless(0x2F4A40);

bench::Sample& table_sample() {
    static bench::Sample sample(make_sample_image(kLayout));
    return sample;
}

const std::vector<std::uint8_t>& table_image() {
    static const std::vector<std::uint8_t> image = make_sample_image(kLayout);
    return image;
}

void table_from_file(benchmark::State& state) {
    RomFile file;
    if (!file.open(table_sample().path, RomFile::Access::read_only, RomFile::Lock::none)) std::abort();
    TableReading kept;
    for (auto _ : state) {
        TableReading reading = read_sprite_table(file, kLayout);
        if (!reading.table) state.SkipWithError("table not followed");
        kept = std::move(reading);
    }
}

void table_file_floor(benchmark::State& state) {
    std::vector<std::uint8_t> bytes(kHeadersEnd - kTableStart);
    for (auto _ : state) {
        if (::pread(table_sample().fd, bytes.data(), bytes.size(), kTableStart) != static_cast<ssize_t>(bytes.size())) {
            state.SkipWithError("read failed");
        }
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }
}

void table_from_memory(benchmark::State& state) {
    TableReading kept;
    for (auto _ : state) {
        TableReading reading = read_sprite_table(table_image(), kLayout);
        if (!reading.table) state.SkipWithError("table not followed");
        kept = std::move(reading);
    }
}

void table_memory_floor(benchmark::State& state) {
    std::vector<std::uint8_t> bytes(kHeadersEnd - kTableStart);
    for (auto _ : state) {
        std::memcpy(bytes.data(), table_image().data() + kTableStart, bytes.size());
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(table_file_floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(table_from_file)->Unit(benchmark::kMicrosecond);
BENCHMARK(table_memory_floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(table_from_memory)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vornik

BENCHMARK_MAIN();
