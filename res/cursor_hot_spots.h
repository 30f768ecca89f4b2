#pragma once

#include <array>

namespace vornik {

// Every cursor picture is this many pixels square.
inline constexpr int cursor_size = 32;

struct CursorHotSpot {
    int cursor_id;
    int x;
    int y;
};

// The pixel of each cursor picture that points: a pencil or dropper tip, the middle of a cross.
inline constexpr std::array<CursorHotSpot, 6> cursor_hot_spots{{
    {131, 7, 22},   // pencil
    {132, 5, 17},   // eyedropper
    {143, 12, 13},  // crosshair
    {151, 14, 15},  // four-way arrows
    {152, 7, 0},    // pointing hand, at the fingertip
    {161, 10, 19},  // paint bucket, where the paint lands
}};

// The hot spot of a cursor id, or nullptr for an id that is no cursor.
constexpr const CursorHotSpot* find_cursor_hot_spot(int cursor_id) {
    for (const CursorHotSpot& spot : cursor_hot_spots) {
        if (spot.cursor_id == cursor_id) {
            return &spot;
        }
    }
    return nullptr;
}

}  // namespace vornik
