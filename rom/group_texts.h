#pragma once
// How a sprite's place in the game is put in words: its groups by name and number, and which
// direction and frame of each it is.

#include <span>
#include <string>
#include <vector>

#include "rom/sprite_list.h"
#include "rom/sprite_table.h"

namespace vornik {

// "Ness" for the original game's group NESS, "Ness Robot" for NESS_ROBOT; empty for an id
// the original does not have.
std::string group_name(int id);
// "Ness (group 1)", or "Group 500" for an id without a name.
std::string group_title(int id);

// What pointer `pointer` of a group of `pointer_count` pointers shows: pairs of frames for
// up, right, down, left, then up-right, down-right, down-left and up-left; a ninth pointer is
// a frame of its own.
struct PointerRole {
    int direction;  // 0..7 in that order, or -1 for a pointer past the pairs
    int frame;      // 0 or 1 within its direction's pair
};
PointerRole pointer_role(int pointer_count, int pointer);
// "down", "up-right"; "extra" for a pointer past the pairs.
std::string direction_name(int direction);
// "down, frame 1", or "ninth frame".
std::string pointer_role_text(int pointer_count, int pointer);

// The uses of listed sprite `sprite` with those of group `preferred` first (the group the
// window shows), then by group and pointer.
std::vector<SpriteUse> ordered_uses(const SpriteTable& table, int sprite, int preferred);

// The line that tells where `sprite` of the open image's `list` appears in the game: its first
// use, e.g. "Ness (group 1): down, frame 1, mirrored", then how many other groups use it; a
// sprite no group uses, and an image numbered by the built-in catalogue, say so.
std::string sprite_place_text(const SpriteList& list, int sprite, int preferred_group);
// The same from the sprite's ordered uses in a followed table.
std::string sprite_place_text(const SpriteTable& table, std::span<const SpriteUse> uses);

}  // namespace vornik
