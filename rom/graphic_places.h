#pragma once
// The distinct graphics a sprite table names, found by their bank and 16-byte place: each
// numbered as it is first met, and all of them walked in file order without sorting the
// thousands of pointers that name them.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "rom/snes_address.h"

namespace vornik {

class GraphicPlaces {
public:
    struct Graphic {
        std::uint32_t offset;  // in an image without the copier header
        int width_tiles;
        int height_tiles;
        int first_group;  // the group it was first met in
    };

    // Room for `most` graphics, fewer than kMostGraphics.
    static constexpr std::size_t kMostGraphics = std::size_t{1} << 24;
    explicit GraphicPlaces(std::size_t most) {
        bank_index_.fill(-1);
        graphics_.reserve(most);
    }

    // The bank starting at `bank_offset` (below 6 MiB), as `use` takes it.
    int bank(std::uint32_t bank_offset);
    // The number of the graphic of that shape at `address` of the bank; none when the place
    // holds a graphic of another shape. Called for every pointer, so inline.
    std::optional<std::uint32_t> use(int bank, std::uint32_t address, int width_tiles, int height_tiles, int group) {
        Bank& b = banks_[static_cast<std::size_t>(bank)];
        const std::uint32_t place = address / 16;
        std::uint64_t& word = b.occupied[place / 64];
        const std::uint64_t bit = std::uint64_t{1} << (place % 64);
        const auto shape = static_cast<std::uint32_t>(width_tiles << 4 | height_tiles);
        std::uint32_t& entry = b.entries[place];
        if ((word & bit) == 0) {
            word |= bit;
            entry = static_cast<std::uint32_t>(graphics_.size()) << 8 | shape;
            graphics_.push_back({b.offset + address, width_tiles, height_tiles, group});
        } else if ((entry & 0xFF) != shape) {
            return std::nullopt;
        }
        return entry >> 8;
    }

    // By number.
    const std::vector<Graphic>& graphics() const { return graphics_; }
    // Their numbers, in file order.
    std::vector<std::uint32_t> in_file_order() const;

private:
    static constexpr std::uint32_t kPlaces = kSnesBankBytes / 16;
    static constexpr std::uint32_t kBanks = 0x60;

    struct Bank {
        std::uint32_t offset;
        std::array<std::uint64_t, kPlaces / 64> occupied{};
        std::unique_ptr<std::uint32_t[]> entries;  // by place, where occupied: number << 8 | width << 4 | height
    };

    std::array<std::int8_t, kBanks> bank_index_{};
    std::vector<Bank> banks_;
    std::vector<Graphic> graphics_;
};

}  // namespace vornik
