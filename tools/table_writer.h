#pragma once
// Writing the game's sprite-group table into an image without the copier header: the entries,
// the group headers and the five places in the code that load the table's address.

#include <cstdint>
#include <span>

#include "rom/original_groups.h"

namespace vornik {

// The 9-byte header and the pointers of `group` at its header offset.
void put_group_header(std::span<std::uint8_t> image, const OriginalGroup& group);
// One entry for each of `groups`, in order, from `table_offset` on: each the address of the
// group's header.
void put_table(std::span<std::uint8_t> image, std::uint32_t table_offset, std::span<const OriginalGroup> groups);
// The instruction pairs as the original game has them, loading `table_address`.
void put_table_references(std::span<std::uint8_t> image, std::uint32_t table_address);
// Makes the instruction pairs already there load `table_address`: only their operands change.
void point_table_references(std::span<std::uint8_t> image, std::uint32_t table_address);

}  // namespace vornik
