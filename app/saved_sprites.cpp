/*
 * Tells whether the bank being edited differs from a private copy of it. The first remember_all()
 * creates that copy; until then remember() has no effect. Later calls overwrite it, whole or one
 * sprite at a time.
 */
#include "app/saved_sprites.h"

#include <algorithm>

namespace vornik {

namespace {

// Rows lie kWidth bytes apart, but only the first width() bytes of each are compared, so bytes
// outside the sprite's area do not count.
bool same_area(const SpriteRecord& now, const SpriteRecord& saved) {
    if (now.width_tiles != saved.width_tiles || now.height_tiles != saved.height_tiles) return false;
    const auto width = static_cast<std::ptrdiff_t>(now.width());
    for (int y = 0; y < now.height(); ++y) {
        const auto* row = &now.pixels.bytes[static_cast<std::size_t>(y * PixelGrid::kWidth)];
        const auto* saved_row = &saved.pixels.bytes[static_cast<std::size_t>(y * PixelGrid::kWidth)];
        if (!std::equal(row, row + width, saved_row)) return false;
    }
    return true;
}

}  // namespace

void SavedSprites::remember_all(const SpriteBank& bank) {
    if (!saved_) saved_ = std::make_unique<SpriteBank>();
    *saved_ = bank;
}

void SavedSprites::remember(const SpriteBank& bank, int sprite) {
    if (!saved_) return;
    const auto index = static_cast<std::size_t>(sprite);
    (*saved_)[index] = bank[index];
}

bool SavedSprites::any_unsaved(const SpriteBank& bank) const {
    if (!saved_) return false;
    for (std::size_t i = 0; i < bank.size(); ++i) {
        if (!same_area(bank[i], (*saved_)[i])) return true;
    }
    return false;
}

}  // namespace vornik
