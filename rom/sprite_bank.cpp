/*
 * Keeps a sprite's pixels in up to three forms and moves from one to the next on demand: the
 * load's tile bytes, an area decoded at the loaded size, and the 64 x 80 grid. bytes_ is null once
 * either decoded form exists, and a grid outranks the area, which edits then leave stale. The
 * const readers convert through mutable members, so two threads must not read one undecoded record
 * at once. The fill functions set place, size and palette number without touching pixels.
 */
#include "rom/sprite_bank.h"

#include <algorithm>
#include <cstring>

#include "rom/tile_codec.h"

namespace vornik {

SpriteRecord::SpriteRecord(const SpriteRecord& other)
    : rom_offset(other.rom_offset),
      width_tiles(other.width_tiles),
      height_tiles(other.height_tiles),
      palette_number(other.palette_number),
      palette(other.palette),
      edited(other.edited),
      area_width_(other.area_width_),
      area_height_(other.area_height_),
      area_(other.area_),
      grid_(other.grid_ ? std::make_unique<PixelGrid>(*other.grid_) : nullptr) {
    // The copy may outlive the load's bytes.
    if (!other.decoded()) {
        bytes_ = other.bytes_;
        decode_area();
    }
}

SpriteRecord& SpriteRecord::operator=(const SpriteRecord& other) {
    // The copy is complete before the move begins, so an allocation that throws leaves this record
    // as it was.
    if (this != &other) *this = SpriteRecord(other);
    return *this;
}

void SpriteRecord::decode_area() const {
    area_.resize(static_cast<std::size_t>(area_width_ * area_height_));
    decode_sprite_rows(std::span(bytes_, sprite_byte_count(area_width_ / 8, area_height_ / 8)), area_width_ / 8,
                       area_height_ / 8, area_.data(), static_cast<std::size_t>(area_width_));
    bytes_ = nullptr;
}

const PixelGrid& SpriteRecord::pixels() const {
    if (!grid_) {
        grid_ = std::make_unique<PixelGrid>();
        const int w = area_width_;
        if (!decoded()) {
            decode_sprite_rows(std::span(bytes_, sprite_byte_count(w / 8, area_height_ / 8)), w / 8, area_height_ / 8,
                               grid_->bytes.data(), PixelGrid::kWidth);
            bytes_ = nullptr;
        }
        // The row count comes from what area_ really holds: after a decode straight into the grid
        // it is empty, so h is 0 and nothing is copied.
        const int h = w > 0 ? static_cast<int>(area_.size()) / w : 0;
        for (int y = 0; y < h; ++y) {
            std::copy_n(area_.begin() + y * w, w, grid_->bytes.begin() + y * PixelGrid::kWidth);
        }
    }
    return *grid_;
}

std::uint8_t SpriteRecord::pixel(int x, int y) const {
    if (grid_) return grid_->at(x, y);
    if (!decoded()) decode_area();
    // In an area 16 wide, x = 16 gives 0; by index alone it would land on the next row's first
    // pixel.
    return x < area_width_ && static_cast<std::size_t>(y * area_width_ + x) < area_.size()
               ? area_[static_cast<std::size_t>(y * area_width_ + x)]
               : 0;
}

void SpriteRecord::encode(std::span<std::uint8_t> bytes) const {
    // After a size change since the load, the bytes and the area have the wrong row length, so
    // encoding goes through the grid.
    const bool same_size = area_width_ == width() && area_height_ == height();
    if (!grid_ && same_size && !decoded()) {
        // memcpy rather than std::copy_n, whose memmove the address checks take a byte at a time.
        std::memcpy(bytes.data(), bytes_, sprite_byte_count(width_tiles, height_tiles));
        return;
    }
    if (grid_ || !same_size) return encode_sprite_bytes(pixels(), width_tiles, height_tiles, bytes);
    encode_sprite_rows(area_.data(), static_cast<std::size_t>(area_width_), width_tiles, height_tiles, bytes);
}

void decode_all(SpriteBank& bank) {
    // A record with a grid has no bytes left to decode and is passed over.
    for (const SpriteRecord& record : bank) {
        if (!record.decoded()) record.decode_area();
    }
}

void fill_from_list(SpriteBank& bank, const SpriteList& list) {
    bank.resize(list.sprites.size());
    for (std::size_t i = 0; i < bank.size(); ++i) {
        const SpritePlace& place = list.sprites[i];
        SpriteRecord& r = bank[i];
        r.rom_offset = static_cast<std::int32_t>(place.offset);
        r.width_tiles = place.width_tiles;
        r.height_tiles = place.height_tiles;
        r.palette_number = place.palette;
    }
}

void fill_from_catalogue(SpriteBank& bank, RomLayout layout) { fill_from_list(bank, catalogue_list(layout)); }

}  // namespace vornik
