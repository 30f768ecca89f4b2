// Built with AVX2 enabled, and called only where the processor has it. It includes nothing but
// the hash, whose functions are all static here, so no code of this file reaches another.
#include <cstddef>
#include <cstdint>

#define XXH_INLINE_ALL
#define XXH_VECTOR XXH_AVX2
#include <xxhash.h>

namespace vornik::detail {

std::uint64_t journal_hash_avx2(const std::uint8_t* bytes, std::size_t length) { return XXH3_64bits(bytes, length); }

}  // namespace vornik::detail
