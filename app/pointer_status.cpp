#include "app/pointer_status.h"

#include <QPainter>

namespace vornik {

PointerStatus::PointerStatus(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
    text_.setTextFormat(Qt::PlainText);
}

QSize PointerStatus::sizeHint() const {
    return {fontMetrics().horizontalAdvance(QStringLiteral("Pixel 63, 79: colour 15")), fontMetrics().height()};
}

void PointerStatus::set_text(const QString& text) {
    if (text == text_.text()) return;
    text_.setText(text);
    update();
}

void PointerStatus::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawStaticText(0, (height() - fontMetrics().height()) / 2, text_);
}

}  // namespace vornik
