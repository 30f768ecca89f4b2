/*
 * Decodes a PNG through libpng into colours and, for a palette file, indices. decode checks the
 * signature, reads the header, applies the size limit, allocates one pixel buffer and has libpng
 * fill it through row pointers; then with_palette or from_rgba turns the bytes into a PngPicture.
 * The Decoder record links the callbacks to decode: read_bytes and on_error note in it what went
 * wrong, the running step returns false, and failure picks the wording from the record.
 */
#include "formats/png_reader.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "rom/io_result.h"

namespace vornik {
namespace {

// libpng reports a fault by calling on_error, which jumps back to the setjmp of the running
// step. Nothing with a destructor lives in the frames that jump skips: the callbacks and the
// two steps below touch only this record and memory their caller owns.
struct Decoder {
    std::FILE* file = nullptr;
    int read_errno = 0;
    bool cut_short = false;
    char message[160] = {};
};

Decoder& decoder_of(png_structp png) { return *static_cast<Decoder*>(png_get_error_ptr(png)); }

// libpng requires that its error handler does not return. The text is copied first, cut to 159
// characters if longer, because the jump abandons the frames it may live in.
[[noreturn]] void on_error(png_structp png, png_const_charp message) {
    std::snprintf(decoder_of(png).message, sizeof decoder_of(png).message, "%s", message);
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

// libpng takes memory for a chunk as its length says, before reading it, so a file of a few
// hundred bytes could make it take gigabytes for one text chunk. Its own needs stay far below
// this; the pixels are ours.
constexpr png_alloc_size_t kMaxLibpngBlock = 8'000'000;

png_voidp allocate(png_structp, png_alloc_size_t size) { return size <= kMaxLibpngBlock ? std::malloc(size) : nullptr; }

void release(png_structp, png_voidp block) { std::free(block); }

void read_bytes(png_structp png, png_bytep out, std::size_t count) {
    Decoder& decoder = decoder_of(png);
    if (std::fread(out, 1, count, decoder.file) == count) return;
    if (std::ferror(decoder.file)) {
        // errno is taken at once, before another call can overwrite it.
        decoder.read_errno = errno;
    } else {
        decoder.cut_short = true;
    }
    png_error(png, "short read");
}

bool read_header(png_structp png, png_infop info) {
    // Each step sets its own jump target, because jumping into a function that has returned is
    // undefined.
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    return true;
}

// A palette picture becomes one index a byte, whatever its depth; every other kind 8-bit RGBA.
bool read_pixels(png_structp png, png_infop info, png_bytepp rows, std::size_t row_bytes) {
    if (setjmp(png_jmpbuf(png))) return false;
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE) {
        png_set_packing(png);
    } else {
        // Together these bring grey, RGB and 16-bit files to four bytes a pixel; expand also turns
        // tRNS into alpha, and the 0xFF filler goes only to pixels that have no alpha by then.
        png_set_expand(png);
        png_set_scale_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    // Transformations must be requested before this call; after it png_get_rowbytes reports the
    // converted row. The caller sized the rows by its own sum, so a different length has to stop
    // before libpng writes into them.
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != row_bytes) png_error(png, "unexpected row layout");
    png_read_image(png, rows);
    // Reading on to the end makes a file that breaks off after its pixels fail as well.
    png_read_end(png, nullptr);
    return true;
}

PngRead failure(std::string text) { return {{}, std::move(text)}; }

PngRead failure(const Decoder& decoder) {
    // The recorded causes come first, since in both cases the message is merely "short read".
    if (decoder.read_errno != 0) return failure("cannot be read: " + IoResult::failure(decoder.read_errno).reason);
    if (decoder.cut_short) return failure("is cut short");
    return failure(std::string("is damaged: ") + decoder.message);
}

std::vector<Rgba> palette_colours(png_structp png, png_infop info) {
    png_colorp entries = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &entries, &count);
    png_bytep alphas = nullptr;
    int alpha_count = 0;
    png_get_tRNS(png, info, &alphas, &alpha_count, nullptr);
    std::vector<Rgba> colours(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const png_color& entry = entries[i];
        // tRNS may list fewer alphas than there are entries: with 2 alphas for 16 colours, entries
        // 2 to 15 are opaque.
        colours[static_cast<std::size_t>(i)] = {entry.red, entry.green, entry.blue,
                                                i < alpha_count ? alphas[i] : std::uint8_t{255}};
    }
    return colours;
}

PngRead with_palette(png_structp png, png_infop info, PngPicture picture) {
    const std::vector<Rgba> palette = palette_colours(png, info);
    picture.colours.resize(picture.indices.size());
    for (std::size_t i = 0; i < picture.indices.size(); ++i) {
        const std::uint8_t index = picture.indices[i];
        if (index >= palette.size()) {
            return failure("is damaged: a pixel uses palette entry " + std::to_string(index) + " of " +
                           std::to_string(palette.size()));
        }
        picture.colours[i] = palette[index];
    }
    return {std::move(picture), {}};
}

PngPicture from_rgba(int width, int height, const std::vector<std::uint8_t>& bytes) {
    PngPicture picture{width, height, std::vector<Rgba>(bytes.size() / 4), {}};
    for (std::size_t i = 0; i < picture.colours.size(); ++i) {
        picture.colours[i] = {bytes[4 * i], bytes[4 * i + 1], bytes[4 * i + 2], bytes[4 * i + 3]};
    }
    return picture;
}

struct ReadStruct {
    png_structp png = nullptr;
    png_infop info = nullptr;

    // libpng ignores a null png here, so this also serves when creation failed.
    ~ReadStruct() { png_destroy_read_struct(&png, &info, nullptr); }
};

PngRead decode(std::FILE* file) {
    png_byte signature[8];
    const std::size_t got = std::fread(signature, 1, sizeof signature, file);
    if (std::ferror(file)) return failure("cannot be read: " + IoResult::failure(errno).reason);
    if (got != sizeof signature || png_sig_cmp(signature, 0, sizeof signature) != 0) return failure("is not a PNG file");
    // Declared before the read struct so that it is destroyed after it; libpng holds its address.
    Decoder decoder{file};
    ReadStruct read{png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &decoder, on_error, on_warning, nullptr, allocate,
                                             release)};
    if (read.png) read.info = png_create_info_struct(read.png);
    if (!read.info) return failure("cannot be read: out of memory");
    png_set_read_fn(read.png, &decoder, read_bytes);
    // The signature has already been consumed from the file, so libpng must start at the first
    // chunk.
    png_set_sig_bytes(read.png, sizeof signature);
    // Any size the format allows gets past libpng, so that ours is the limit that speaks.
    png_set_user_limits(read.png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    if (!read_header(read.png, read.info)) return failure(decoder);

    const auto width = png_get_image_width(read.png, read.info);
    const auto height = png_get_image_height(read.png, read.info);
    if (width > kMaxPngSide || height > kMaxPngSide) {
        return failure("is too large: " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels, more than " + std::to_string(kMaxPngSide) + " on a side");
    }
    const bool indexed = png_get_color_type(read.png, read.info) == PNG_COLOR_TYPE_PALETTE;
    // A row 10 pixels wide takes 10 bytes with a palette, even at 4 bits a pixel, and 40
    // otherwise.
    const std::size_t row_bytes = std::size_t{width} * (indexed ? 1 : 4);
    std::vector<std::uint8_t> bytes(row_bytes * height);
    std::vector<png_bytep> rows(height);
    // The pointers lead into bytes, which must not be resized until the pixels are read.
    for (std::size_t y = 0; y < height; ++y) rows[y] = bytes.data() + y * row_bytes;
    if (!read_pixels(read.png, read.info, rows.data(), row_bytes)) return failure(decoder);

    if (!indexed) return {from_rgba(static_cast<int>(width), static_cast<int>(height), bytes), {}};
    return with_palette(read.png, read.info, {static_cast<int>(width), static_cast<int>(height), {}, std::move(bytes)});
}

}  // namespace

PngRead read_png_file(const std::string& path) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return failure("cannot be read: " + IoResult::failure(errno).reason);
    return decode(file.get());
}

}  // namespace vornik
