#pragma once
// What tooltips and screen readers call things: a colour ("#F8F8F8"), and a control by its
// name.

#include <QString>
#include <QWidget>
#include <cstdint>

namespace vornik {

// `rgb` is 24-bit with red in the low byte.
inline QString colour_name(std::uint32_t rgb) {
    return QString::asprintf("#%02X%02X%02X", rgb & 0xFF, rgb >> 8 & 0xFF, rgb >> 16 & 0xFF);
}

// The name of a control, set only when it changes: a screen reader is told of every change.
inline void set_name(QWidget& control, const QString& name) {
    if (control.accessibleName() == name) return;
    control.setToolTip(name);
    control.setAccessibleName(name);
}

}  // namespace vornik
