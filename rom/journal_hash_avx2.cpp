// Built with AVX2 enabled, and called only where the processor has it. It includes nothing but
// the hash, whose functions are all static here: no code of this file reaches another.
#define XXH_VECTOR XXH_AVX2
#include "rom/journal_hash_state.h"

std::uint64_t vornik::detail::journal_hash_avx2(const HashPiece* pieces, std::size_t count) {
    return hash_pieces(pieces, count);
}
