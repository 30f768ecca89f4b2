/*
 * Gives the fuzz targets a scratch folder, a fatal failure report and a reader that turns input
 * bytes into numbers and spans. The reader consumes its bytes front to back, so the order of calls
 * decides what each one gets.
 */
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace vornik::fuzz {
namespace {

struct ScratchDir {
    ScratchDir() {
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        std::string pattern = (base / "vornik-fuzz-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so the path is taken only
        // afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) fail("cannot make a folder like " + pattern);
        path = pattern;
    }
    ~ScratchDir() {
        // The error_code overload keeps a failed removal from throwing out of a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

}  // namespace

void copy_bytes(std::span<const std::uint8_t> from, std::vector<std::uint8_t>& to) {
    to.resize(from.size());
    // An empty span or vector may have a null data(), which memcpy must not be given.
    if (!from.empty()) std::memcpy(to.data(), from.data(), from.size());
}

const std::string& scratch_dir() {
    static const ScratchDir dir;
    return dir.path;
}

void fail(const std::string& what) {
    std::fprintf(stderr, "expectation failed: %s\n", what.c_str());
    std::abort();
}

std::uint32_t InputReader::take(int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        // Running out midway returns the bytes read so far: take(3) on 12 34 gives 0x1234.
        if (data_.empty()) {
            exhausted_ = true;
            return value;
        }
        value = value << 8 | data_.front();
        data_ = data_.subspan(1);
    }
    return value;
}

int InputReader::pick(int lo, int hi) {
    const std::uint32_t range = static_cast<std::uint32_t>(hi) - static_cast<std::uint32_t>(lo) + 1;
    const int bytes = range <= 0x100 ? 1 : range <= 0x10000 ? 2 : 4;
    const std::uint32_t value = take(bytes);
    // For pick(0, 7), byte 13 gives 13 % 8 = 5; exhausted input gives lo.
    return static_cast<int>(static_cast<std::uint32_t>(lo) + (range == 0 ? value : value % range));
}

std::span<const std::uint8_t> InputReader::take_span(std::size_t count) {
    // Too long a request is cut to what remains, not refused.
    if (count > data_.size()) {
        exhausted_ = true;
        count = data_.size();
    }
    const auto span = data_.first(count);
    data_ = data_.subspan(count);
    return span;
}

}  // namespace vornik::fuzz
