#include "rom/sprite_table.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <utility>

#include "rom/graphic_places.h"
#include "rom/group_header.h"
#include "rom/snes_address.h"
#include "rom/tile_codec.h"

namespace vornik {
namespace {

// The header that lies last has no next one to measure against; the game's have 8.
constexpr int kLastHeaderPointers = 8;
// Ranges closer together than this are read as one.
constexpr std::uint32_t kJoinedReadGap = 0x1000;

using ReadAt = std::function<IoResult(std::uint32_t, std::span<std::uint8_t>)>;

// The image at offsets without the copier header, whatever its layout.
class Image {
public:
    Image(std::uint64_t file_size, RomLayout layout, ReadAt read)
        : layout_(layout),
          bytes_(file_size > layout.header_bytes() ? file_size - layout.header_bytes() : 0),
          read_(std::move(read)) {}

    RomLayout layout() const { return layout_; }
    std::uint64_t bytes() const { return bytes_; }
    bool holds(std::uint64_t offset, std::uint64_t length) const { return offset + length <= bytes_; }
    std::optional<std::uint32_t> offset_of(std::uint32_t address) const { return image_offset(address, bytes_); }
    bool read(std::uint32_t offset, std::span<std::uint8_t> out) const {
        return static_cast<bool>(read_(layout_.from_headerless(offset), out));
    }

private:
    RomLayout layout_;
    std::uint64_t bytes_;
    ReadAt read_;
};

struct Range {
    std::uint32_t offset;
    std::uint32_t length;
};

// The bytes of several ranges, taken with one read for each run of nearby ones.
class Blocks {
public:
    // `ranges` in ascending order of offset.
    bool read(const Image& image, std::span<const Range> ranges) {
        for (std::size_t i = 0; i < ranges.size();) {
            const std::uint32_t start = ranges[i].offset;
            std::uint32_t end = start + ranges[i].length;
            for (++i; i < ranges.size() && ranges[i].offset <= end + kJoinedReadGap; ++i) {
                end = std::max(end, ranges[i].offset + ranges[i].length);
            }
            blocks_.push_back({start, std::vector<std::uint8_t>(end - start)});
            if (!image.read(start, blocks_.back().bytes)) return false;
        }
        return true;
    }

    // Bytes of one of the ranges read.
    std::span<const std::uint8_t> at(std::uint32_t offset, std::uint32_t length) const {
        const auto after = std::upper_bound(blocks_.begin(), blocks_.end(), offset,
                                            [](std::uint32_t o, const Block& block) { return o < block.offset; });
        const Block& block = *(after - 1);
        return std::span(block.bytes).subspan(offset - block.offset, length);
    }

private:
    struct Block {
        std::uint32_t offset;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Block> blocks_;
};

// The address the instruction pair LDA #low word; STA dp; LDA #bank; STA dp+2 loads, if
// `code` is that pair.
std::optional<std::uint32_t> referenced_address(std::span<const std::uint8_t> code) {
    constexpr std::uint8_t kLoadImmediate = 0xA9, kStoreDirect = 0x85;
    if (code[0] != kLoadImmediate || code[3] != kStoreDirect || code[5] != kLoadImmediate || code[7] != 0 ||
        code[8] != kStoreDirect || code[9] != static_cast<std::uint8_t>(code[4] + 2)) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(code[1] | code[2] << 8 | code[6] << 16);
}

class TableFollower {
public:
    explicit TableFollower(const Image& image) : image_(image) {}

    TableReading follow() {
        std::uint32_t table = 0;
        if (!find_table(table) || !read_entries(table) || !measure_headers() || !read_groups() || !list_sprites()) {
            return {std::nullopt, fault_, fault_group_};
        }
        table_.table_offset = image_.layout().from_headerless(table);
        return {std::move(table_), TableFault::none, -1};
    }

private:
    struct Header {
        std::uint32_t offset;
        int first_group;  // the lowest id that uses it
        int pointer_count = 0;
    };

    bool fail(TableFault fault, int group = -1) {
        fault_ = fault;
        fault_group_ = group;
        return false;
    }

    // All five references must name one address; where none has the instruction's shape, the
    // game's own code is not there to ask and the original place stands.
    bool find_table(std::uint32_t& table) {
        std::array<Range, kTableReferenceOffsets.size()> ranges{};
        std::transform(kTableReferenceOffsets.begin(), kTableReferenceOffsets.end(), ranges.begin(),
                       [](std::uint32_t offset) { return Range{offset, kTableReferenceBytes}; });
        Blocks code;
        if (!code.read(image_, ranges)) return fail(TableFault::unreadable);
        std::optional<std::uint32_t> named;
        std::size_t shaped = 0;
        for (std::uint32_t offset : kTableReferenceOffsets) {
            const std::optional<std::uint32_t> address = referenced_address(code.at(offset, kTableReferenceBytes));
            if (!address) continue;
            if (named && *address != *named) return fail(TableFault::code_references_disagree);
            named = address;
            ++shaped;
        }
        if (shaped != 0 && shaped != kTableReferenceOffsets.size()) return fail(TableFault::code_references_disagree);
        const std::optional<std::uint32_t> offset = image_.offset_of(named.value_or(kOriginalTableAddress));
        if (!offset) return fail(TableFault::table_outside_image);
        table = *offset;
        return true;
    }

    // The game indexes the table within its bank, so the table ends there at the latest.
    bool read_entries(std::uint32_t table) {
        const std::uint64_t bank_end = std::uint64_t{bank_of(table) + 1} * kSnesBankBytes;
        const std::uint64_t end = std::min({bank_end, image_.bytes(), table + std::uint64_t{kMaxGroups} * kTableEntryBytes});
        std::vector<std::uint8_t> bytes((end - table) / kTableEntryBytes * kTableEntryBytes);
        if (!image_.read(table, bytes)) return fail(TableFault::unreadable);
        group_headers_.reserve(bytes.size() / kTableEntryBytes);
        for (std::size_t at = 0; at < bytes.size(); at += kTableEntryBytes) {
            if (bytes[at + 3] != 0) break;
            const auto address = static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16);
            const std::optional<std::uint32_t> header = image_.offset_of(address);
            if (!header || !image_.holds(*header, kGroupHeaderBytes)) break;
            group_headers_.push_back(*header);
        }
        if (group_headers_.empty()) return fail(TableFault::no_groups);
        return true;
    }

    // A header's pointers run up to the next header in the file.
    bool measure_headers() {
        // The original lists its headers in file order already, and sorting costs.
        std::vector<std::uint64_t> order;
        order.reserve(group_headers_.size());
        for (std::size_t id = 0; id < group_headers_.size(); ++id) order.push_back(std::uint64_t{group_headers_[id]} << 32 | id);
        if (!std::is_sorted(order.begin(), order.end())) std::sort(order.begin(), order.end());
        header_of_group_.resize(group_headers_.size());
        headers_.reserve(group_headers_.size());
        for (std::uint64_t item : order) {
            const auto offset = static_cast<std::uint32_t>(item >> 32);
            const auto id = static_cast<std::size_t>(item & 0xFFFFFFFF);
            if (headers_.empty() || headers_.back().offset != offset) headers_.push_back({offset, static_cast<int>(id)});
            header_of_group_[id] = headers_.size() - 1;
        }
        for (std::size_t i = 0; i < headers_.size(); ++i) {
            Header& header = headers_[i];
            if (i + 1 == headers_.size()) {
                header.pointer_count = kLastHeaderPointers;
            } else {
                const std::uint32_t room = headers_[i + 1].offset - header.offset;
                const std::uint32_t count = room < kGroupHeaderBytes ? 0 : (room - kGroupHeaderBytes) / kPointerBytes;
                if (count == 0 || count > kMaxGroupPointers) {
                    return fail(TableFault::pointer_count_out_of_range, header.first_group);
                }
                header.pointer_count = static_cast<int>(count);
            }
            const std::uint32_t array = header.offset + kGroupHeaderBytes;
            const std::uint32_t array_bytes = kPointerBytes * static_cast<std::uint32_t>(header.pointer_count);
            if (bank_of(array) != bank_of(array + array_bytes - 1)) {
                return fail(TableFault::pointer_array_crosses_bank, header.first_group);
            }
            if (!image_.holds(array, array_bytes)) return fail(TableFault::pointer_array_outside_image, header.first_group);
        }
        return true;
    }

    std::uint32_t header_bytes(const Header& header) const {
        return kGroupHeaderBytes + kPointerBytes * static_cast<std::uint32_t>(header.pointer_count);
    }

    // The headers, read as one block where they lie together; then every group, checked, and
    // the graphic of each of its pointers numbered as it is met.
    bool read_groups() {
        std::vector<Range> ranges;
        ranges.reserve(headers_.size());
        for (const Header& header : headers_) ranges.push_back({header.offset, header_bytes(header)});
        Blocks blocks;
        if (!blocks.read(image_, ranges)) return fail(TableFault::unreadable);
        std::size_t pointers = 0;
        for (std::size_t index : header_of_group_) pointers += static_cast<std::size_t>(headers_[index].pointer_count);
        table_.groups.reserve(header_of_group_.size());
        // Filled in place: a push for each of thousands of pointers costs.
        table_.pointers.resize(pointers);
        GroupPointer* out = table_.pointers.data();
        static_assert(std::size_t{kMaxGroups} * kMaxGroupPointers < GraphicPlaces::kMostGraphics);
        places_.emplace(pointers);
        for (std::size_t index = 0; index < header_of_group_.size(); ++index) {
            const Header& header = headers_[header_of_group_[index]];
            const std::span<const std::uint8_t> bytes = blocks.at(header.offset, header_bytes(header));
            const int id = static_cast<int>(index);
            if (!size_code_agrees(bytes[2], bytes[0], bytes[1])) return fail(TableFault::size_code_disagrees, id);
            const std::optional<std::uint32_t> bank = image_.offset_of(std::uint32_t{bytes[8]} << 16);
            if (!bank) return fail(TableFault::graphics_bank_outside_image, id);
            const int width = bytes[1] >> 4, height = bytes[0];
            table_.groups.push_back({id, image_.layout().from_headerless(header.offset), width, height, bytes[2],
                                     attribute_palette(bytes[3]), bytes[3], static_cast<int>(out - table_.pointers.data()),
                                     header.pointer_count});
            // Within a bank the image holds whole, no graphic that stays in its bank runs past the end.
            const bool whole_bank = image_.holds(*bank, kSnesBankBytes);
            GraphicPlaces::Bank& places_bank = places_->bank(*bank);
            const auto graphic_bytes = static_cast<std::uint32_t>(sprite_byte_count(width, height));
            const std::uint8_t* words = bytes.data() + kGroupHeaderBytes;
            // A frame drawn mirrored mostly follows the one it mirrors: the graphic just checked
            // and numbered, again, as nearly half the original's pointers are.
            std::uint32_t previous = kSnesBankBytes;  // no graphic's address
            int number = 0;
            for (int k = 0; k < header.pointer_count; ++k, words += kPointerBytes) {
                const auto word = static_cast<std::uint16_t>(words[0] | words[1] << 8);
                const std::uint32_t address = graphics_address(word);
                if (address != previous) {
                    if (address + graphic_bytes > kSnesBankBytes) return fail(TableFault::graphic_crosses_bank, id);
                    if (!whole_bank && !image_.holds(*bank + address, graphic_bytes)) {
                        return fail(TableFault::graphic_outside_image, id);
                    }
                    const std::optional<std::uint32_t> found = places_->use(places_bank, address, width, height, id);
                    if (!found) return fail(TableFault::graphics_overlap, id);
                    number = static_cast<int>(*found);
                    previous = address;
                }
                *out++ = {word, number};
            }
        }
        return true;
    }

    // The distinct graphics in file order. Two that share bytes but not their place and shape
    // would make an edit of one change the other.
    bool list_sprites() {
        const std::span<const GraphicPlaces::Graphic> graphics = places_->graphics();
        std::vector<int> listed(graphics.size());  // by number
        table_.sprites.reserve(graphics.size());
        std::uint64_t listed_end = 0;
        for (std::uint32_t number : places_->in_file_order()) {
            const GraphicPlaces::Graphic& graphic = graphics[number];
            if (graphic.offset < listed_end) return fail(TableFault::graphics_overlap, graphic.first_group);
            listed_end = graphic.offset + sprite_byte_count(graphic.width_tiles, graphic.height_tiles);
            listed[number] = static_cast<int>(table_.sprites.size());
            table_.sprites.push_back({image_.layout().from_headerless(graphic.offset), graphic.width_tiles, graphic.height_tiles,
                                      table_.groups[static_cast<std::size_t>(graphic.first_group)].palette});
        }
        for (GroupPointer& pointer : table_.pointers) pointer.sprite = listed[static_cast<std::size_t>(pointer.sprite)];
        return true;
    }

    const Image& image_;
    std::vector<std::uint32_t> group_headers_;  // each group's header, by id
    std::vector<Header> headers_;               // the distinct headers, in file order
    std::vector<std::size_t> header_of_group_;  // each group's, by id
    std::optional<GraphicPlaces> places_;       // the graphics met, by place
    SpriteTable table_{};
    TableFault fault_ = TableFault::none;
    int fault_group_ = -1;
};

}  // namespace

std::vector<SpriteUse> uses_of(const SpriteTable& table, int sprite) {
    std::vector<SpriteUse> uses;
    for (const SpriteGroup& group : table.groups) {
        const std::span<const GroupPointer> pointers = table.pointers_of(group);
        for (std::size_t k = 0; k < pointers.size(); ++k) {
            if (pointers[k].sprite == sprite) uses.push_back({group.id, static_cast<int>(k), (pointers[k].word & kMirroredBit) != 0});
        }
    }
    return uses;
}

TableReading read_sprite_table(std::span<const std::uint8_t> image, RomLayout layout) {
    const Image source(image.size(), layout, [image](std::uint32_t offset, std::span<std::uint8_t> out) {
        std::fill(out.begin(), out.end(), std::uint8_t{0xFF});
        if (offset < image.size()) {
            std::memcpy(out.data(), image.data() + offset, std::min<std::size_t>(out.size(), image.size() - offset));
        }
        return IoResult{};
    });
    return TableFollower(source).follow();
}

TableReading read_sprite_table(const RomFile& file, RomLayout layout) {
    const Image source(file.size(), layout,
                       [&file](std::uint32_t offset, std::span<std::uint8_t> out) { return file.read(offset, out); });
    return TableFollower(source).follow();
}

}  // namespace vornik
