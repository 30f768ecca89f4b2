/*
 * Sorts only the banks and walks each one's occupancy bits from low to high, so the numbers come
 * out in file order. Banks are made when first asked for and found again through bank_index_.
 */
#include "rom/graphic_places.h"

#include <algorithm>
#include <bit>

namespace vornik {

GraphicPlaces::Bank& GraphicPlaces::bank(std::uint32_t bank_offset) {
    std::int8_t& index = bank_index_[bank_of(bank_offset)];
    if (index < 0) {
        index = static_cast<std::int8_t>(banks_.size());
        auto b = std::make_unique<Bank>();
        b->offset = bank_offset;
        // Left uninitialised: an entry may be read only where its occupied bit is set.
        b->entries = std::make_unique_for_overwrite<std::uint32_t[]>(kPlaces);
        banks_.push_back(std::move(b));
    }
    return *banks_[static_cast<std::size_t>(index)];
}

std::vector<std::uint32_t> GraphicPlaces::in_file_order() const {
    std::vector<const Bank*> banks;
    for (const std::unique_ptr<Bank>& b : banks_) banks.push_back(b.get());
    std::sort(banks.begin(), banks.end(), [](const Bank* a, const Bank* b) { return a->offset < b->offset; });
    std::vector<std::uint32_t> numbers;
    numbers.reserve(count_);
    for (const Bank* b : banks) {
        for (std::uint32_t w = 0; w < b->occupied.size(); ++w) {
            // Clears the lowest set bit each turn: 0b1010 yields places 1 and 3 of word w. The
            // shift by 8 drops the shape.
            for (std::uint64_t bits = b->occupied[w]; bits != 0; bits &= bits - 1) {
                numbers.push_back(b->entries[w * 64 + static_cast<std::uint32_t>(std::countr_zero(bits))] >> 8);
            }
        }
    }
    return numbers;
}

}  // namespace vornik
