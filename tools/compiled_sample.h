#pragma once
// The table sample as the tools that build modified images lay one out, so that
// tests see the layout of the images users bring: 4 MiB; each group's frames stored once (a
// mirror image of one through the pointer's mirror bit), in the order of a hash of their
// pixels, as one 16-byte-aligned block placed first-fit into the freed sprite banks, then the
// expanded banks; all headers in one new block; the table moved to free space and the code's
// references to it changed; the old table and headers left behind, stale. Every group shows
// the same frames as in the table sample.

#include <cstdint>
#include <vector>

#include "rom/rom_layout.h"

namespace vornik {

inline constexpr std::uint32_t kCompiledSampleBytes = 4 * 1024 * 1024;  // without a header

std::vector<std::uint8_t> make_compiled_sample_image(RomLayout layout = RomLayout::headerless());

}  // namespace vornik
