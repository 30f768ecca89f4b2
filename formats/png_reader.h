#pragma once
// Reads a PNG file of any colour type, bit depth and interlacing.

#include <string>

#include "formats/png_picture.h"

namespace vornik {

// Larger pictures are refused before any pixel memory is taken.
inline constexpr int kMaxPngSide = 4096;

struct PngRead {
    PngPicture picture;
    // Empty on success; otherwise what is wrong, worded to follow the file's name and a colon:
    // "is not a PNG file", "is cut short", "is damaged: IDAT: CRC error", "is too large: ...",
    // "cannot be read: No such file or directory".
    std::string error;

    explicit operator bool() const { return error.empty(); }
};

// Colours come as the file states them, without gamma correction; 16-bit channels are scaled
// to 8 bits with rounding, and a tRNS entry becomes the pixels' alpha.
PngRead read_png_file(const std::string& path);

}  // namespace vornik
