#pragma once
// The distinct graphics a sprite table names, found by their bank and 16-byte place: each
// numbered as it is first met, and all of them walked in file order without sorting the
// thousands of pointers that name them.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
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
    explicit GraphicPlaces(std::size_t most) : graphics_(std::make_unique_for_overwrite<Graphic[]>(most)) {
        bank_index_.fill(-1);
    }

    static constexpr std::uint32_t kPlaces = kSnesBankBytes / 16;
    class Bank {
        friend class GraphicPlaces;
        std::uint32_t offset;
        std::array<std::uint64_t, kPlaces / 64> occupied{};
        std::unique_ptr<std::uint32_t[]> entries;  // by place, where occupied: number << 8 | width << 4 | height
    };

    // The bank starting at `bank_offset` (below 6 MiB), as `use` takes it; it lives as long as this.
    Bank& bank(std::uint32_t bank_offset);
    // The number of the graphic of that shape at `address` of the bank; none when the place
    // holds a graphic of another shape. Called for every pointer, so inline.
    std::optional<std::uint32_t> use(Bank& b, std::uint32_t address, int width_tiles, int height_tiles, int group) {
        const std::uint32_t place = address / 16;
        std::uint64_t& word = b.occupied[place / 64];
        const std::uint64_t bit = std::uint64_t{1} << (place % 64);
        const auto shape = static_cast<std::uint32_t>(width_tiles << 4 | height_tiles);
        std::uint32_t& entry = b.entries[place];
        if ((word & bit) == 0) {
            word |= bit;
            entry = count_ << 8 | shape;
            graphics_[count_++] = {b.offset + address, width_tiles, height_tiles, group};
        } else if ((entry & 0xFF) != shape) {
            return std::nullopt;
        }
        return entry >> 8;
    }

    // By number.
    std::span<const Graphic> graphics() const { return {graphics_.get(), count_}; }
    // Their numbers, in file order.
    std::vector<std::uint32_t> in_file_order() const;

private:
    static constexpr std::uint32_t kBanks = 0x60;

    std::array<std::int8_t, kBanks> bank_index_{};
    std::vector<std::unique_ptr<Bank>> banks_;
    // Filled in place: a push for each of a thousand graphics costs.
    std::unique_ptr<Graphic[]> graphics_;
    std::uint32_t count_ = 0;
};

}  // namespace vornik
