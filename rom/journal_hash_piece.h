#pragma once
// What the hash's code for each instruction set takes: plain pieces, so that the file built for
// AVX2 instantiates no template another file could end up calling.

#include <cstddef>
#include <cstdint>

namespace vornik::detail {

struct HashPiece {
    const std::uint8_t* data;
    std::size_t size;
};

std::uint64_t journal_hash_portable(const HashPiece* pieces, std::size_t count);
std::uint64_t journal_hash_avx2(const HashPiece* pieces, std::size_t count);

}  // namespace vornik::detail
