/*
 * Builds a sample image whose sprite groups have been repacked, starting from the plain sample.
 * For each group, store_frames decodes what the pointers show and drops repeats, then the frames
 * are ordered by hash, encoded into a block from FreeSpace, and the pointer words rewritten to
 * match. Graphics are placed first, then the headers, then the table, since each of these needs
 * the addresses of the one before. Offsets are those of a headerless image throughout; the
 * requested layout is applied at the very end.
 */
#include "tools/compiled_sample.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <stdexcept>

#include "rom/group_header.h"
#include "rom/original_groups.h"
#include "rom/snes_address.h"
#include "rom/sprite_table.h"
#include "rom/tile_codec.h"
#include "tools/sample_image.h"
#include "tools/table_writer.h"

namespace vornik {
namespace {

// Where the original graphics lay, given up by the build, and the expanded banks.
constexpr std::uint32_t kFreedStart = 0x110000, kFreedEnd = 0x155000;
constexpr std::uint32_t kExpandedStart = 0x300000;
constexpr std::uint32_t kBlockAlignment = 16;
// The game's own flag in a pointer word, kept as it was.
constexpr std::uint16_t kGameFlagBit = 2;

// Free ranges, none crossing a bank, handed out first-fit in ascending order.
class FreeSpace {
public:
    // Splits the range at bank borders, so that a block taken later lies within one bank and can
    // be reached with a single bank byte.
    void add(std::uint32_t start, std::uint32_t end) {
        for (std::uint32_t at = start; at < end; at = (bank_of(at) + 1) * kSnesBankBytes) {
            ranges_.push_back({at, std::min(end, (bank_of(at) + 1) * kSnesBankBytes)});
        }
    }

    // Rounds the start up to the alignment, so 0x110001 becomes 0x110010, and takes the first
    // range that still fits the block. Bytes skipped by rounding are lost, but the tail of a range
    // too short for this block stays available to a smaller one. It throws when no single range
    // fits, even if the ranges together would.
    std::uint32_t take(std::size_t bytes) {
        for (Range& range : ranges_) {
            const std::uint32_t start = (range.start + kBlockAlignment - 1) / kBlockAlignment * kBlockAlignment;
            if (start + bytes <= range.end) {
                range.start = start + static_cast<std::uint32_t>(bytes);
                return start;
            }
        }
        throw std::length_error("the compiled sample has no room left");
    }

private:
    struct Range {
        std::uint32_t start, end;
    };
    std::vector<Range> ranges_;
};

// Flips only the columns the sprite covers: at two tiles wide, column 0 goes to column 15. Pixels
// beyond the width keep the value of a new grid, which matters because frames are compared as
// whole grids.
PixelGrid mirrored(const PixelGrid& frame, int width_tiles) {
    const int width = 8 * width_tiles;
    PixelGrid out;
    for (int y = 0; y < PixelGrid::kHeight; ++y) {
        for (int x = 0; x < width; ++x) out.at(width - 1 - x, y) = frame.at(x, y);
    }
    return out;
}

std::uint32_t pixel_hash(const PixelGrid& frame) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (std::uint8_t pixel : frame.bytes) hash = (hash ^ pixel) * 16777619u;
    return hash;
}

// One group's frames stored once each, and what each pointer shows.
struct StoredFrames {
    std::vector<PixelGrid> frames;
    // Holds an index into frames, not a position in the image.
    std::vector<std::size_t> frame_of;  // by pointer
    std::vector<bool> mirror;           // by pointer
};

// Works out what each pointer really shows, then looks for that frame, and after that for its
// mirror image, among those already kept. Pointers showing A, A flipped and A again give one
// frame, indices 0, 0, 0 and mirror false, true, false. A symmetric frame matches directly and so
// is never marked mirrored.
StoredFrames store_frames(std::span<const std::uint8_t> plain, const OriginalGroup& group) {
    const int width = group.width_byte >> 4, height = group.height_tiles;
    const std::size_t bytes = sprite_byte_count(width, height);
    const std::uint32_t bank = *image_offset(std::uint32_t{group.bank} << 16, plain.size());
    StoredFrames stored;
    for (std::uint16_t word : group.pointers) {
        PixelGrid shown;
        decode_sprite_bytes(plain.subspan(bank + graphics_address(word), bytes), width, height, shown);
        if (word & kMirroredBit) shown = mirrored(shown, width);
        const PixelGrid flipped = mirrored(shown, width);
        bool mirror = false;
        auto found = std::find(stored.frames.begin(), stored.frames.end(), shown);
        if (found == stored.frames.end()) {
            found = std::find(stored.frames.begin(), stored.frames.end(), flipped);
            mirror = found != stored.frames.end();
        }
        // The iterator returned by insert must be used from here on, as growing the vector can
        // invalidate the old one.
        if (found == stored.frames.end()) found = stored.frames.insert(found, shown);
        stored.frame_of.push_back(static_cast<std::size_t>(found - stored.frames.begin()));
        stored.mirror.push_back(mirror);
    }
    return stored;
}

}  // namespace

std::vector<std::uint8_t> make_compiled_sample_image(RomLayout layout) {
    // Kept unchanged as the source of the frames, because the graphics area is zeroed in the copy
    // before any group is read.
    const std::vector<std::uint8_t> plain = make_sample_image(RomLayout::headerless());
    std::vector<std::uint8_t> image = plain;
    image.resize(kCompiledSampleBytes, 0);
    std::fill(image.begin() + kFreedStart, image.begin() + kFreedEnd, 0);
    FreeSpace space;
    // The freed banks are added first, so first-fit tries them before the expanded ones.
    space.add(kFreedStart, kFreedEnd);
    space.add(kExpandedStart, kCompiledSampleBytes);

    std::vector<OriginalGroup> groups(original_groups().begin(), original_groups().end());
    std::vector<std::vector<std::uint16_t>> words(groups.size());
    for (OriginalGroup& group : groups) {
        const int width = group.width_byte >> 4, height = group.height_tiles;
        const std::size_t bytes = sprite_byte_count(width, height);
        const StoredFrames stored = store_frames(plain, group);
        std::vector<std::size_t> order(stored.frames.size());
        std::iota(order.begin(), order.end(), 0);
        // A stable sort keeps frames with equal hashes in the order they were first shown, so the
        // result is the same on every run.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return pixel_hash(stored.frames[a]) < pixel_hash(stored.frames[b]);
        });
        const std::uint32_t block = space.take(order.size() * bytes);
        std::vector<std::uint32_t> place(order.size());  // of each stored frame, within its bank
        for (std::size_t p = 0; p < order.size(); ++p) {
            const std::uint32_t at = block + static_cast<std::uint32_t>(p * bytes);
            encode_sprite_bytes(stored.frames[order[p]], width, height, std::span(image).subspan(at, bytes));
            // Turns the sorted order back into a lookup by stored frame: with order 2, 0, 1, frame
            // 2 gets the start of the block and frame 0 the slot after it.
            place[order[p]] = at % kSnesBankBytes;
        }
        // Indexing by id requires the ids to run from 0 to one less than the number of groups.
        std::vector<std::uint16_t>& group_words = words[static_cast<std::size_t>(group.id)];
        for (std::size_t k = 0; k < group.pointers.size(); ++k) {
            // The flags share the word with the address, so a frame at 0x4000 whose pointer had
            // the game's flag becomes 0x4002. The old mirror bit is not copied, since store_frames
            // has already applied it.
            group_words.push_back(static_cast<std::uint16_t>(place[stored.frame_of[k]] | (stored.mirror[k] ? kMirroredBit : 0) |
                                                             (group.pointers[k] & kGameFlagBit)));
        }
        group.pointers = group_words;
        group.bank = static_cast<std::uint8_t>(snes_address(block) >> 16);
        // Keeps nothing but the palette number, doubled: palette 5 gives 10.
        group.attribute = static_cast<std::uint8_t>(attribute_palette(group.attribute) * 2);
    }

    std::size_t header_bytes = 0;
    for (const OriginalGroup& group : groups) header_bytes += kGroupHeaderBytes + kPointerBytes * group.pointers.size();
    // Taking the total at once keeps the headers together in one bank; the loop below advances by
    // the same sizes and fills the block exactly.
    std::uint32_t header = space.take(header_bytes);
    for (OriginalGroup& group : groups) {
        group.header_offset = header;
        put_group_header(image, group);
        header += static_cast<std::uint32_t>(kGroupHeaderBytes + kPointerBytes * group.pointers.size());
    }
    // The entry after the last is all zero: no pointer to a header.
    const std::uint32_t table = space.take(kTableEntryBytes * (groups.size() + 1));
    put_table(image, table, groups);
    std::fill_n(image.begin() + table + kTableEntryBytes * groups.size(), kTableEntryBytes, 0);
    point_table_references(image, snes_address(table));
    return with_layout(std::move(image), layout);
}

}  // namespace vornik
