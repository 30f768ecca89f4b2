#pragma once
// What tooltips and screen readers call things: a colour ("#F8F8F8"), and a control by its
// name.

#include <QString>
#include <QWidget>
#include <cstdint>

namespace vornik {

// `rgb` is 24-bit with red in the low byte.
inline QString colour_name(std::uint32_t rgb) {
    // By hand: a change of sprite names sixteen colours, and a formatted string costs far more.
    constexpr char kDigits[] = "0123456789ABCDEF";
    QChar name[7] = {u'#'};
    for (int component = 0; component < 3; ++component) {
        const std::uint32_t value = rgb >> (8 * component) & 0xFF;
        name[1 + 2 * component] = QLatin1Char(kDigits[value >> 4]);
        name[2 + 2 * component] = QLatin1Char(kDigits[value & 0xF]);
    }
    return QString(name, 7);
}

// The name of a control, set only when it changes: a screen reader is told of every change.
inline void set_name(QWidget& control, const QString& name) {
    if (control.accessibleName() == name) return;
    control.setToolTip(name);
    control.setAccessibleName(name);
}

}  // namespace vornik
