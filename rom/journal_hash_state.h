#pragma once
// The body of the journal hash, for the file of each instruction set to compile with its own
// XXH_VECTOR; everything in it is static to that file.

#define XXH_INLINE_ALL
#include <xxhash.h>

#include "rom/journal_hash_piece.h"

namespace vornik::detail {
namespace {

std::uint64_t hash_pieces(const HashPiece* pieces, std::size_t count) {
    XXH3_state_t state;
    XXH3_64bits_reset(&state);
    for (std::size_t i = 0; i < count; ++i) XXH3_64bits_update(&state, pieces[i].data, pieces[i].size);
    return XXH3_64bits_digest(&state);
}

}  // namespace
}  // namespace vornik::detail
