#pragma once
// A rectangle with exclusive right and bottom. A corner dragged left of or above its start
// leaves it un-normalised, and then it counts as empty until normalize() puts it in order.

#include <cstdint>
#include <utility>

namespace vornik {

struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }

    // An empty or un-normalised rectangle contains no point.
    bool contains(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }

    void normalize() {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }

    void set_empty() { *this = Rect{}; }

    bool operator==(const Rect&) const = default;
};

}  // namespace vornik
