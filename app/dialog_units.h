#pragma once
// The window layouts are given in dialog units of an 8-point dialog font at 96 DPI: one
// horizontal unit is 1.5 px and one vertical unit 1.625 px, each value rounded on its own.

#include <QRect>

namespace vornik {

constexpr int dialog_x(int units) { return (units * 6 + 2) / 4; }
constexpr int dialog_y(int units) { return (units * 13 + 4) / 8; }

// A control's place from its position and size in dialog units.
constexpr QRect dialog_rect(int x, int y, int width, int height) {
    return QRect(dialog_x(x), dialog_y(y), dialog_x(width), dialog_y(height));
}

}  // namespace vornik
