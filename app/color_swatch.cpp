/*
 * Paints a colour box from stored fields and turns mouse events into signals. set_color changes
 * the fields and schedules a repaint, and paintEvent reads them when it comes. Qt sends a release
 * to the widget that took the press, so a swatch may have to emit the signal of another one.
 */
#include "app/color_swatch.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "canvas/rgb_image.h"
#include "canvas/sunken_edge.h"

namespace vornik {

CColorSwatch::CColorSwatch(QWidget* parent) : QWidget(parent) {}

bool CColorSwatch::set_color(int w, int h, int r, int g, int b, int style) {
    if (w == width && h == height && r == red && g == green && b == blue && style == frame_style) return false;
    width = w;
    height = h;
    red = r;
    green = g;
    blue = b;
    frame_style = style;
    update();
    return true;
}

void CColorSwatch::paintEvent(QPaintEvent*) {
    if (width <= 0 || height <= 0) return;
    RgbImage picture(width, height);
    picture.fill_rect(0, 0, width, height, screen_pixel(shown_rgb()));
    if (frame_style == 2) draw_sunken_edge(picture, 0, 0, width, height);

    QPainter painter(this);
    // The QImage borrows the pixels without copying them, so the picture has to outlive this call;
    // a row is width * 4 bytes.
    painter.drawImage(0, 0,
                      QImage(reinterpret_cast<const uchar*>(picture.pixels()), width, height, width * 4,
                             QImage::Format_RGB32));
    if (frame_style == 0) {
        painter.setPen(Qt::black);
        // A one-pixel outline reaches one pixel past the rectangle's size: 35 x 14 frames a 36 x
        // 15 box.
        painter.drawRect(QRect(0, 0, width, height).adjusted(0, 0, -1, -1));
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
        emit right_released();
    } else if (area != nullptr) {
        // childAt wants the parent's coordinates; the cast gives null for no child or another kind
        // of widget.
        QWidget* under = area->childAt(mapTo(area, event->position().toPoint()));
        if (auto* swatch = qobject_cast<CColorSwatch*>(under)) emit swatch->right_released();
    }
}

}  // namespace vornik
