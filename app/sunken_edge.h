#pragma once
// The two-pixel sunken edge of a classic 3-D control, drawn along the inside of a rectangle.

#include <QRect>

class QPainter;

namespace vornik {

void draw_sunken_edge(QPainter& painter, const QRect& rect);

}  // namespace vornik
