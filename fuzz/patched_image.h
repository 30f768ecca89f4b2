#pragma once
// An image that each input changes in a few places, in memory and in a file: going back to the
// base puts back only what the last input changed, and the file is written only where it may
// differ from what the input made, so that an input costs what it changes and not the image's
// size.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz/fuzz_files.h"

namespace vornik::fuzz {

class PatchedImage {
public:
    // Writes `base` to `path` once.
    PatchedImage(std::vector<std::uint8_t> base, std::string path);

    // The image as the base again; the file follows at write().
    void reset();
    // `bytes` over the image from `at`, as far as the image reaches.
    void patch(std::size_t at, std::span<const std::uint8_t> bytes);
    // Cut short, or lengthened with `fill`.
    void resize(std::size_t size, std::uint8_t fill);
    // The file made to hold bytes().
    void write();

    const std::vector<std::uint8_t>& bytes() const { return image_; }
    const std::string& path() const { return path_; }

private:
    void changed(std::uint64_t begin, std::uint64_t end);

    const std::vector<std::uint8_t> base_;
    std::vector<std::uint8_t> image_;
    const std::string path_;
    std::vector<ByteSpan> in_memory_;  // where the image may differ from the base
    std::vector<ByteSpan> in_file_;    // where the file may
};

}  // namespace vornik::fuzz
