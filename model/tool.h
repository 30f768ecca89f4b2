#pragma once
// The active tool and how shapes fill their inside. The tools' values index every table by
// tool; the fill modes' are the order of the Fill list's items.

#include <cstddef>

namespace vornik {

enum class Tool : int {
    Pencil = 0,
    Fill = 1,
    Line = 2,
    Rectangle = 3,
    Ellipse = 4,
    RoundRect = 5,
    Select = 6,
    Eyedropper = 7,
};

// The number of tools: one past the last. Tables by tool check their order with
// in_tool_order, which also catches an entry left out.
inline constexpr int kToolCount = static_cast<int>(Tool::Eyedropper) + 1;

template <typename Table>
constexpr bool in_tool_order(const Table& table) {
    if (static_cast<int>(table.size()) != kToolCount) return false;
    for (int i = 0; i < kToolCount; ++i) {
        if (static_cast<int>(table[static_cast<std::size_t>(i)].tool) != i) return false;
    }
    return true;
}

enum class FillMode : int {
    Opaque = 0,       // filled with the drawing button's colour
    Transparent = 1,  // outline only
    Background = 2,   // filled with the other button's colour
};

}  // namespace vornik
