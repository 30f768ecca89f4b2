#pragma once
// Test helper: a block of a surface as text, one string per row, '.' for 0 and the digit or
// letter of any other value, so that expected pixels read as a picture.

#include <string>
#include <vector>

#include "gfx/surface.h"

namespace vornik::testing {

inline std::vector<std::string> pixel_table(const Surface& surface, int left, int top, int right,
                                            int bottom) {
    static const char kDigits[] = ".123456789ABCDEF";
    std::vector<std::string> rows;
    for (int y = top; y < bottom; ++y) {
        std::string row;
        for (int x = left; x < right; ++x) {
            const int value = surface.get_pixel(x, y);
            row += value >= 0 && value < 16 ? kDigits[value] : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

inline std::vector<std::string> pixel_table(const Surface& surface) {
    return pixel_table(surface, 0, 0, surface.width(), surface.height());
}

}  // namespace vornik::testing
