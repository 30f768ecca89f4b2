#pragma once
// The save journal's 64-bit hash (XXH3) of pieces taken one after the other: the same value on
// every processor, with the AVX2 code where the processor has it.

#include <cstdint>
#include <span>

#include "rom/journal_hash_piece.h"

namespace vornik {

std::uint64_t journal_hash(std::span<const std::span<const std::uint8_t>> pieces);

}  // namespace vornik
