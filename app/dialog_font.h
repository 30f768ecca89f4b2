#pragma once
// The font of the dialog layouts: a plain sans serif, a little narrowed, so that the labels
// fit the boxes the layouts give them. Sized in pixels, so that the layout does not depend
// on the screen's DPI setting.

#include <QFont>

namespace vornik {

inline QFont dialog_font() {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(10);
    font.setStretch(90);
    return font;
}

}  // namespace vornik
