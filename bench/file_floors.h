#pragma once
// The sample image the file commands are measured on, and their floors: what the system's
// reads and writes of the sprite data cost by themselves.

#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "rom/sprite_bank.h"
#include "rom/sprite_data.h"
#include "rom/tile_codec.h"
#include "tools/sample_image.h"
#include "tools/write_file.h"

namespace vornik::bench {

// One sample image for the whole run (today's sample unless another is given), read once so
// that it sits in memory. It lies in a memory file system where there is one, so that a sync
// costs nothing and the writes are what is measured.
struct Sample {
    Sample() : Sample(make_sample_image()) {}
    explicit Sample(const std::vector<std::uint8_t>& image) {
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "vornik-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        dir = pattern;
        path = dir + "/sample.smc";
        if (!write_file(path, image, false)) std::abort();
        fd = ::open(path.c_str(), O_RDWR);
        std::vector<std::uint8_t> all(image.size());
        if (fd < 0 || ::pread(fd, all.data(), all.size(), 0) != static_cast<ssize_t>(all.size())) std::abort();
    }
    ~Sample() {
        ::close(fd);
        std::filesystem::remove_all(dir);
    }
    std::string dir, path;
    int fd = -1;
};

inline Sample& sample() {
    static Sample s;
    return s;
}

// Open's floor: clearing the bank's grids plus one read of the 280,000-byte sprite span.
inline void open_floor(benchmark::State& state) {
    auto bank = std::make_unique<SpriteBank>();
    std::vector<std::uint8_t> span(kSpriteDataBytes);
    for (auto _ : state) {
        for (SpriteRecord& record : *bank) record.edit_pixels().clear();
        if (::pread(sample().fd, span.data(), span.size(), kSpriteDataStart) != static_cast<ssize_t>(span.size())) {
            state.SkipWithError("read failed");
        }
        benchmark::DoNotOptimize(span.data());
        benchmark::ClobberMemory();
    }
}

// Save's floor: one write of that span.
inline void save_floor(benchmark::State& state) {
    std::vector<std::uint8_t> span(kSpriteDataBytes);
    if (::pread(sample().fd, span.data(), span.size(), kSpriteDataStart) != static_cast<ssize_t>(span.size())) std::abort();
    for (auto _ : state) {
        if (::pwrite(sample().fd, span.data(), span.size(), kSpriteDataStart) != static_cast<ssize_t>(span.size())) {
            state.SkipWithError("write failed");
        }
    }
}

// Save Sprite's floor: one write of sprite 0's bytes.
inline void sprite_save_floor(benchmark::State& state) {
    std::vector<std::uint8_t> bytes(sprite_byte_count(kCatalogue.width_tiles[0], kCatalogue.height_tiles[0]));
    const off_t offset = kCatalogue.rom_offset[0];
    if (::pread(sample().fd, bytes.data(), bytes.size(), offset) != static_cast<ssize_t>(bytes.size())) std::abort();
    for (auto _ : state) {
        if (::pwrite(sample().fd, bytes.data(), bytes.size(), offset) != static_cast<ssize_t>(bytes.size())) {
            state.SkipWithError("write failed");
        }
    }
}

}  // namespace vornik::bench
