#include "app/color_swatch.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/sunken_edge.h"

namespace vornik {

CColorSwatch::CColorSwatch(QWidget* parent) : QWidget(parent) {}

void CColorSwatch::set_color(int w, int h, int r, int g, int b, int style) {
    width = w;
    height = h;
    red = r;
    green = g;
    blue = b;
    frame_style = style;
    update();
}

void CColorSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect box(0, 0, width, height);
    painter.fillRect(box, QColor(red & 0xFF, green & 0xFF, blue & 0xFF));
    if (frame_style == 0) {
        painter.setPen(Qt::black);
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    } else if (frame_style == 2) {
        draw_sunken_edge(painter, box);
    }
}

void CColorSwatch::mousePressEvent(QMouseEvent* event) {
    // The swatch keeps both presses from the main window's canvas handling.
    if (event->button() == Qt::LeftButton) emit clicked();
}

void CColorSwatch::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::RightButton) return;
    // A swatch does not hold on to the mouse: the release belongs to the swatch under the
    // pointer, if any.
    QWidget* area = parentWidget();
    if (rect().contains(event->position().toPoint())) {
        right_release();
    } else if (area != nullptr) {
        QWidget* under = area->childAt(mapTo(area, event->position().toPoint()));
        if (auto* swatch = qobject_cast<CColorSwatch*>(under)) swatch->right_release();
    }
}

void CColorSwatch::right_release() {
    if (secondary_target == nullptr) return;
    *secondary_target = color_index;
    if (secondary_indicator != nullptr) secondary_indicator->set_color(25, 25, red, green, blue, 0);
    if (primary_indicator != nullptr) primary_indicator->update();
}

}  // namespace vornik
