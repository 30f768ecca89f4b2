#pragma once
// The active tool and how shapes fill their inside. The values are the order of the tool
// palette and of the Fill list's items, so they may be stored and compared as plain numbers.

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

enum class FillMode : int {
    Opaque = 0,       // filled with the drawing button's colour
    Transparent = 1,  // outline only
    Background = 2,   // filled with the other button's colour
};

}  // namespace vornik
