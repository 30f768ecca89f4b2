/*
 * Builds an indexed PNG in memory: the signature, then IHDR, PLTE, tRNS, IDAT and IEND, in an
 * order the format accepts. encode_indexed_png prepares the content of the chunks, and put_chunk
 * frames it with length and checksum, using put_u32 for the big-endian numbers. A zlib failure is
 * thrown, not returned.
 */
#include "formats/png_writer.h"

#include <zlib.h>

#include <array>
#include <stdexcept>
#include <string_view>

namespace vornik {
namespace {

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // The highest byte goes first: 258 becomes 00 00 01 02.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void put_chunk(std::vector<std::uint8_t>& out, std::string_view type, std::span<const std::uint8_t> data) {
    put_u32(out, static_cast<std::uint32_t>(data.size()));
    // The checksum covers type and data but not the length, so their start is noted here, as an
    // offset because the inserts may move the buffer.
    const std::size_t type_at = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0, out.data() + type_at, static_cast<uInt>(out.size() - type_at));
    put_u32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> encode_indexed_png(int width, int height, std::span<const std::uint8_t> pixels,
                                             const Palette16& palette) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

    std::vector<std::uint8_t> header;
    put_u32(header, static_cast<std::uint32_t>(width));
    put_u32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 3, 0, 0, 0});  // 8 bits, indexed, deflate, no filter choice, no interlace
    put_chunk(out, "IHDR", header);

    std::array<std::uint8_t, 48> colours;
    for (std::size_t k = 0; k < 16; ++k) {
        colours[3 * k] = static_cast<std::uint8_t>(palette.red[k]);
        colours[3 * k + 1] = static_cast<std::uint8_t>(palette.green[k]);
        colours[3 * k + 2] = static_cast<std::uint8_t>(palette.blue[k]);
    }
    put_chunk(out, "PLTE", colours);
    // Index 0 is the sprite's see-through colour; entries past this one stay opaque.
    const std::array<std::uint8_t, 1> alphas = {0};
    put_chunk(out, "tRNS", alphas);

    // Each row is preceded by its filter type, 0: stored as is.
    std::vector<std::uint8_t> raw;
    // The extra byte per row is the filter type: 16 x 8 pixels give 17 * 8 = 136 bytes. The loop
    // needs at least width * height indices in pixels.
    raw.reserve(static_cast<std::size_t>((width + 1) * height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const auto row = pixels.subspan(static_cast<std::size_t>(y * width), static_cast<std::size_t>(width));
        raw.insert(raw.end(), row.begin(), row.end());
    }
    // compressBound gives the worst case; compress2 replaces it with the real length, to which the
    // buffer is then cut.
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packed_size);
    if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK) {
        throw std::runtime_error("zlib could not compress the image");
    }
    packed.resize(packed_size);
    put_chunk(out, "IDAT", packed);
    put_chunk(out, "IEND", {});
    return out;
}

}  // namespace vornik
