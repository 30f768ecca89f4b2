#pragma once
// The sample image the file commands are measured on, and their floors: what the system's
// reads and writes of the sprite data cost by themselves.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rom/palette_reader.h"
#include "rom/rom_open.h"
#include "rom/sprite_bank.h"
#include "rom/sprite_data.h"
#include "rom/sprite_table.h"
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

// The same image numbered by the built-in catalogue: without the game's own table.
inline Sample& catalogue_sample() {
    static Sample s(make_catalogue_sample_image());
    return s;
}

// Open's floors: clearing what the load fills, a byte for each pixel of every sprite, plus one
// read of each run of bytes the load takes: with the game's own table, the table and the
// headers and every graphic's bytes in file order; with the catalogue, the sprite span.
inline void read_or_fail(benchmark::State& state, int fd, std::vector<std::uint8_t>& bytes, std::uint32_t offset) {
    if (::pread(fd, bytes.data(), bytes.size(), offset) != static_cast<ssize_t>(bytes.size())) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(bytes.data());
}

inline void open_floor_of(benchmark::State& state, const Sample& image, bool with_table) {
    std::vector<std::uint8_t> pixels(2 * kSpriteDataBytes);  // two pixels a byte
    std::vector<std::uint8_t> graphics(kSpriteDataBytes);
    // The original table at $EF:133F and the 463 headers after it, with the copier header.
    constexpr std::uint32_t kTableStart = 0x2F133F + kCopierHeaderBytes, kHeadersEnd = 0x2F4A40 + kCopierHeaderBytes;
    std::vector<std::uint8_t> table(kHeadersEnd - kTableStart);
    for (auto _ : state) {
        std::fill(pixels.begin(), pixels.end(), std::uint8_t{0});
        if (with_table) read_or_fail(state, image.fd, table, kTableStart);
        read_or_fail(state, image.fd, graphics, kSpriteDataStart);
        benchmark::ClobberMemory();
    }
}

// What every opening does to the file besides those reads, whatever the image holds: open it
// for writing, take its status and the writers' lock, look at the path (it may be a link),
// look for an interrupted save's journal (there is none), read the title, the places the code
// names the table (the first three lie together) and the palettes, and close it.
inline void open_file_steps(benchmark::State& state) {
    const std::string journal = sample().dir + "/.sample.smc.vornik-journal";
    const std::array<std::pair<std::uint32_t, std::size_t>, 5> reads = {{
        {kTitleOffset, kTitleLength},
        {kTableReferenceOffsets[0] + kCopierHeaderBytes, kTableReferenceOffsets[2] - kTableReferenceOffsets[0] + kTableReferenceBytes},
        {kTableReferenceOffsets[3] + kCopierHeaderBytes, kTableReferenceBytes},
        {kTableReferenceOffsets[4] + kCopierHeaderBytes, kTableReferenceBytes},
        {kPaletteTableOffset, kPaletteTableBytes},
    }};
    std::vector<std::uint8_t> bytes(kPaletteTableBytes);
    for (auto _ : state) {
        const int fd = ::open(sample().path.c_str(), O_RDWR | O_CLOEXEC);
        struct stat st;
        if (fd < 0 || ::fstat(fd, &st) != 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
            ::lstat(sample().path.c_str(), &st) != 0 || ::open(journal.c_str(), O_RDONLY | O_CLOEXEC) >= 0) {
            state.SkipWithError("open failed");
        }
        for (const auto& [offset, length] : reads) {
            if (::pread(fd, bytes.data(), length, offset) != static_cast<ssize_t>(length)) state.SkipWithError("read failed");
        }
        ::close(fd);
    }
}

inline void open_floor(benchmark::State& state) { open_floor_of(state, sample(), true); }
inline void catalogue_open_floor(benchmark::State& state) { open_floor_of(state, catalogue_sample(), false); }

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
