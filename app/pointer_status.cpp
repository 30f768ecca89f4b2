#include "app/pointer_status.h"

#include <QPainter>

namespace vornik {

PointerStatus::PointerStatus(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
}

QSize PointerStatus::sizeHint() const {
    return {fontMetrics().horizontalAdvance(QStringLiteral("Pixel 63, 79: colour 15")), fontMetrics().height()};
}

void PointerStatus::set_text(const QString& text) {
    if (text == text_) return;
    text_ = text;
    update();
}

void PointerStatus::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().color(QPalette::WindowText));
    // A line from its baseline: a QStaticText lays each new text out as a paragraph first.
    const int top = (height() - fontMetrics().height()) / 2;
    painter.drawText(QPointF(0, top + QFontMetricsF(font()).ascent()), text_);
}

}  // namespace vornik
