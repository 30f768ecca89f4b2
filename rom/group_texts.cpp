/*
 * Turns group ids and pointer positions into words. The list form of sprite_place_text orders the
 * uses and hands them to the table form, which builds its line from the first use by way of
 * group_title and pointer_role_text, then counts the other groups.
 */
#include "rom/group_texts.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "rom/original_groups.h"

namespace vornik {

namespace {

constexpr std::array<const char*, 8> kDirections = {"up",       "right",      "down",      "left",
                                                    "up-right", "down-right", "down-left", "up-left"};

}  // namespace

std::string group_name(int id) {
    const OriginalGroup* group = original_group(id);
    if (group == nullptr) return {};
    std::string name;
    bool word_start = true;
    for (const char c : group->name) {
        if (c == '_') {
            name += ' ';
            word_start = true;
            continue;
        }
        // toupper and tolower are undefined for negative values other than EOF, which a plain char
        // above 127 may be.
        const auto u = static_cast<unsigned char>(c);
        name += static_cast<char>(word_start ? std::toupper(u) : std::tolower(u));
        word_start = false;
    }
    return name;
}

std::string group_title(int id) {
    std::string name = group_name(id);
    if (name.empty()) return std::string("Group ").append(std::to_string(id));
    return name.append(" (group ").append(std::to_string(id)).append(")");
}

PointerRole pointer_role(int pointer_count, int pointer) {
    // Only whole pairs count, eight at most: 9 pointers make 4 pairs, so pointer 5 is direction 2,
    // frame 1, and pointer 8 lies past the pairs.
    const int pairs = std::min(pointer_count / 2, static_cast<int>(kDirections.size()));
    if (pointer < 2 * pairs) return {pointer / 2, pointer % 2};
    return {-1, 0};
}

std::string direction_name(int direction) {
    return direction >= 0 && direction < static_cast<int>(kDirections.size()) ? kDirections[static_cast<std::size_t>(direction)]
                                                                               : "extra";
}

std::string pointer_role_text(int pointer_count, int pointer) {
    const PointerRole role = pointer_role(pointer_count, pointer);
    if (role.direction < 0) {
        // Pointer 8 gets here only in a group of fewer than ten pointers; ten make a fifth pair,
        // and 8 is then up-right, frame 0.
        return pointer == 8 ? std::string("ninth frame") : std::string("frame ").append(std::to_string(pointer));
    }
    return direction_name(role.direction).append(", frame ").append(std::to_string(role.frame));
}

std::vector<SpriteUse> ordered_uses(const SpriteTable& table, int sprite, int preferred) {
    std::vector<SpriteUse> uses = uses_of(table, sprite);
    // The partition is stable, so both parts keep the order uses_of gave; with no use in the
    // preferred group nothing moves.
    std::stable_partition(uses.begin(), uses.end(), [preferred](const SpriteUse& use) { return use.group == preferred; });
    return uses;
}

std::string sprite_place_text(const SpriteList& list, int sprite, int preferred_group) {
    if (!list.table) return "This image has no sprite table: the built-in catalogue numbers its sprites";
    return sprite_place_text(*list.table, ordered_uses(*list.table, sprite, preferred_group));
}

std::string sprite_place_text(const SpriteTable& table, std::span<const SpriteUse> uses) {
    if (uses.empty()) return "No sprite group uses this sprite";
    const SpriteUse& first = uses.front();
    // The group number indexes this table directly, so the uses must have been taken from it.
    const SpriteGroup& group = table.groups[static_cast<std::size_t>(first.group)];
    std::string text = group_title(first.group);
    text.append(": ").append(pointer_role_text(group.pointer_count, first.pointer));
    if (first.mirrored) text.append(", mirrored");
    std::vector<int> others;
    for (const SpriteUse& use : uses) {
        // A group that uses the sprite through several pointers counts once: uses in groups 1, 1,
        // 4, 4, 7 give "2 more groups".
        if (use.group != first.group && std::find(others.begin(), others.end(), use.group) == others.end()) others.push_back(use.group);
    }
    if (!others.empty()) {
        text.append("; ").append(std::to_string(others.size())).append(others.size() == 1 ? " more group" : " more groups");
    }
    return text;
}

}  // namespace vornik
