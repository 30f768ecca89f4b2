#include "app/sunken_edge.h"

#include <QColor>
#include <QPainter>

namespace vornik {

namespace {

// One ring: the top and left sides in one colour, the bottom and right sides in the other.
void draw_ring(QPainter& painter, const QRect& r, const QColor& top_left, const QColor& bottom_right) {
    if (r.width() <= 0 || r.height() <= 0) return;
    const int right = r.left() + r.width() - 1;
    const int bottom = r.top() + r.height() - 1;
    painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), top_left);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), top_left);
    painter.fillRect(QRect(r.left(), bottom, r.width(), 1), bottom_right);
    painter.fillRect(QRect(right, r.top(), 1, r.height()), bottom_right);
}

}  // namespace

void draw_sunken_edge(QPainter& painter, const QRect& rect) {
    draw_ring(painter, rect, QColor(160, 160, 160), QColor(255, 255, 255));
    draw_ring(painter, rect.adjusted(1, 1, -1, -1), QColor(105, 105, 105), QColor(227, 227, 227));
}

}  // namespace vornik
