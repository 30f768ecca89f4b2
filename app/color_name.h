#pragma once
// A colour as tooltips and screen readers name it: "#F8F8F8".

#include <QString>
#include <cstdint>

namespace vornik {

// `rgb` is 24-bit with red in the low byte.
inline QString colour_name(std::uint32_t rgb) {
    return QStringLiteral("#%1%2%3")
        .arg(rgb & 0xFF, 2, 16, QLatin1Char('0'))
        .arg(rgb >> 8 & 0xFF, 2, 16, QLatin1Char('0'))
        .arg(rgb >> 16 & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

}  // namespace vornik
