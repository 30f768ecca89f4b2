/*
 * Gathers the spans into plain HashPiece records and hands them to the AVX2 or the portable build
 * of hash_pieces, chosen at run time where the former is compiled in.
 */
#include "rom/journal_hash.h"

#include <vector>

#include "rom/journal_hash_state.h"
#include "rom/tile_codec.h"

namespace vornik {

std::uint64_t detail::journal_hash_portable(const HashPiece* pieces, std::size_t count) {
    return hash_pieces(pieces, count);
}

std::uint64_t journal_hash(std::span<const std::span<const std::uint8_t>> pieces) {
    std::vector<detail::HashPiece> plain;
    plain.reserve(pieces.size());
    // The records point at the caller's bytes, which are not copied.
    for (const std::span<const std::uint8_t> piece : pieces) plain.push_back({piece.data(), piece.size()});
#if defined(VORNIK_JOURNAL_HASH_AVX2)
    if (processor_has_avx2()) return detail::journal_hash_avx2(plain.data(), plain.size());
#endif
    return detail::journal_hash_portable(plain.data(), plain.size());
}

}  // namespace vornik
