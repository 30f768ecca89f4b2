/*
 * Writes the sprite-group table as bytes into an image the caller has already sized, with
 * multi-byte values low byte first. The code references lead to the table, its entries to the
 * group headers, and the headers hold the pointers to the graphics. These parts can be written in
 * any order, except that the reference instructions must be in place before point_table_references
 * changes their operands.
 */
#include "tools/table_writer.h"

#include <algorithm>

#include "rom/group_header.h"
#include "rom/snes_address.h"
#include "rom/sprite_table.h"

namespace vornik {
namespace {

// The original's direct-page bytes for the address's low word; the bank goes two further on.
constexpr std::uint8_t kReferenceDirectPage = 0x0A;
// The reference at this offset stores the address at direct page 0x06 and 0x08, the others at 0x0A
// and 0x0C.
constexpr std::uint32_t kOtherDirectPageReference = 0x1FE0;
constexpr std::uint8_t kOtherDirectPage = 0x06;

}  // namespace

void put_group_header(std::span<std::uint8_t> image, const OriginalGroup& group) {
    const std::span<std::uint8_t> header =
        image.subspan(group.header_offset, kGroupHeaderBytes + kPointerBytes * group.pointers.size());
    header[0] = group.height_tiles;
    header[1] = group.width_byte;
    header[2] = group.size_code;
    header[3] = group.attribute;
    std::copy(group.hitbox.begin(), group.hitbox.end(), header.begin() + 4);
    header[8] = group.bank;
    for (std::size_t k = 0; k < group.pointers.size(); ++k) {
        // Pointers follow the 9-byte header, two bytes each: pointer 1 lies at bytes 11 and 12.
        header[kGroupHeaderBytes + 2 * k] = static_cast<std::uint8_t>(group.pointers[k]);
        header[kGroupHeaderBytes + 2 * k + 1] = static_cast<std::uint8_t>(group.pointers[k] >> 8);
    }
}

void put_table(std::span<std::uint8_t> image, std::uint32_t table_offset, std::span<const OriginalGroup> groups) {
    std::span<std::uint8_t> entry = image.subspan(table_offset, kTableEntryBytes * groups.size());
    for (const OriginalGroup& group : groups) {
        // header_offset is a place in the image, while the entry needs the address the console
        // sees there: three bytes, then a zero.
        const std::uint32_t address = snes_address(group.header_offset);
        entry[0] = static_cast<std::uint8_t>(address);
        entry[1] = static_cast<std::uint8_t>(address >> 8);
        entry[2] = static_cast<std::uint8_t>(address >> 16);
        entry[3] = 0;
        entry = entry.subspan(kTableEntryBytes);
    }
}

void put_table_references(std::span<std::uint8_t> image, std::uint32_t table_address) {
    for (std::uint32_t offset : kTableReferenceOffsets) {
        const std::uint8_t page = offset == kOtherDirectPageReference ? kOtherDirectPage : kReferenceDirectPage;
        // LDA #word, STA page, LDA #bank, STA page + 2. The zeros are operands:
        // point_table_references fills bytes 1, 2 and 6 below, and byte 7 stays 0 as the bank's
        // high byte.
        const std::uint8_t code[kTableReferenceBytes] = {0xA9, 0, 0, 0x85, page, 0xA9, 0, 0, 0x85,
                                                         static_cast<std::uint8_t>(page + 2)};
        std::copy(std::begin(code), std::end(code), image.begin() + offset);
    }
    point_table_references(image, table_address);
}

void point_table_references(std::span<std::uint8_t> image, std::uint32_t table_address) {
    for (std::uint32_t offset : kTableReferenceOffsets) {
        image[offset + 1] = static_cast<std::uint8_t>(table_address);
        image[offset + 2] = static_cast<std::uint8_t>(table_address >> 8);
        image[offset + 6] = static_cast<std::uint8_t>(table_address >> 16);
    }
}

}  // namespace vornik
