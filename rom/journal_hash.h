#pragma once
// The save journal's 64-bit hash (XXH3): the same value on every processor, with the AVX2 code
// where the processor has it.

#include <cstddef>
#include <cstdint>

namespace vornik {

std::uint64_t journal_hash(const std::uint8_t* bytes, std::size_t length);

namespace detail {
std::uint64_t journal_hash_portable(const std::uint8_t* bytes, std::size_t length);
std::uint64_t journal_hash_avx2(const std::uint8_t* bytes, std::size_t length);
}  // namespace detail

}  // namespace vornik
