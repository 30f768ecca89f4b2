#pragma once
// Where the game's data lie in an image file. The catalogue, the title field and the palette
// table give their offsets as they lie in an image with the 512-byte copier header in front
// (".smc"); an image without the header (".sfc") holds everything 0x200 bytes earlier.

#include <cstdint>

namespace vornik {

inline constexpr std::uint32_t kCopierHeaderBytes = 0x200;
// Cartridge data come in banks of 32 KiB; a copier header is what lies over them.
inline constexpr std::uint32_t kRomBankBytes = 0x8000;

class RomLayout {
public:
    static constexpr RomLayout headered() { return RomLayout(kCopierHeaderBytes); }
    static constexpr RomLayout headerless() { return RomLayout(0); }

    constexpr bool has_header() const { return header_bytes_ != 0; }
    constexpr std::uint32_t header_bytes() const { return header_bytes_; }
    // The file offset of what a headered image holds at `headered_offset`.
    constexpr std::uint32_t file_offset(std::uint32_t headered_offset) const {
        return headered_offset - kCopierHeaderBytes + header_bytes_;
    }
    // The same for an offset in an image without the header, as the game's own pointers give.
    constexpr std::uint32_t from_headerless(std::uint32_t headerless_offset) const {
        return headerless_offset + header_bytes_;
    }

    constexpr bool operator==(const RomLayout&) const = default;

private:
    explicit constexpr RomLayout(std::uint32_t header_bytes) : header_bytes_(header_bytes) {}

    std::uint32_t header_bytes_;
};

// The layout a file's size tells: 512 bytes over whole banks means a header.
constexpr RomLayout layout_by_size(std::uint64_t size) {
    return size % kRomBankBytes == kCopierHeaderBytes ? RomLayout::headered() : RomLayout::headerless();
}

}  // namespace vornik
