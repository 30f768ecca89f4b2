#pragma once
// What the open file held, sprite by sprite, at the last load or save. Edits count as
// unsaved only while a sprite's area differs from it, so undoing back to the saved picture
// leaves nothing to ask about.

#include <memory>

#include "rom/sprite_bank.h"

namespace vornik {

class SavedSprites {
public:
    // After a load, or a save of every sprite.
    void remember_all(const SpriteBank& bank);
    // After a save of one sprite.
    void remember(const SpriteBank& bank, int sprite);
    // Whether any sprite's area differs from what was remembered. False before the first
    // remember_all.
    bool any_unsaved(const SpriteBank& bank) const;

private:
    // Taken at the first load and kept for the run; empty until then.
    std::unique_ptr<SpriteBank> saved_;
};

}  // namespace vornik
