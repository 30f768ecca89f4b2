#include "rom/journal_hash.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

#include "rom/tile_codec.h"

namespace vornik {

std::uint64_t detail::journal_hash_portable(const std::uint8_t* bytes, std::size_t length) {
    return XXH3_64bits(bytes, length);
}

std::uint64_t journal_hash(const std::uint8_t* bytes, std::size_t length) {
#if defined(VORNIK_JOURNAL_HASH_AVX2)
    if (processor_has_avx2()) return detail::journal_hash_avx2(bytes, length);
#endif
    return detail::journal_hash_portable(bytes, length);
}

}  // namespace vornik
