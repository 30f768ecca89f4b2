#pragma once
// Between the console's 24-bit addresses of cartridge data and offsets in an image without the
// copier header. Banks $C0-$FF hold the first 4 MiB; an image larger than that holds the rest
// in banks $40-$5F, at their own addresses.

#include <cstdint>
#include <optional>

namespace vornik {

inline constexpr std::uint32_t kSnesBankBytes = 0x10000;
inline constexpr std::uint32_t kLowImageBytes = 0x400000;  // what banks $C0-$FF hold

// Where `address` lies in an image of `image_bytes` (less any header), or none when the image
// does not hold it.
constexpr std::optional<std::uint32_t> image_offset(std::uint32_t address, std::uint64_t image_bytes) {
    const std::uint32_t bank = address >> 16;
    std::uint32_t offset = 0;
    if (bank >= 0xC0 && bank <= 0xFF) {
        offset = address - 0xC00000;
    } else if (bank >= 0x40 && bank <= 0x5F && image_bytes > kLowImageBytes) {
        offset = address;
    } else {
        return std::nullopt;
    }
    if (offset >= image_bytes) return std::nullopt;
    return offset;
}

// The address of `offset`, one the image holds.
constexpr std::uint32_t snes_address(std::uint32_t offset) {
    return offset < kLowImageBytes ? offset + 0xC00000 : offset;
}

// The 64 KiB bank an offset lies in: the data inside one bank share their bank byte.
constexpr std::uint32_t bank_of(std::uint32_t offset) { return offset / kSnesBankBytes; }

}  // namespace vornik
