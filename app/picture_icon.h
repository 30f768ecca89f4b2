#pragma once
// Icons made of compiled-in pictures that are read when the icon is first drawn or asked
// about, not when it is made: the window gives icons to menu items and to itself that may
// never be shown, and reading a picture is a good part of what opening the window costs.

#include <QIcon>
#include <QStringList>

namespace vornik {

// One picture per size, by resource path (resource_path.h).
QIcon picture_icon(const QStringList& paths);

// A picture drawn for each scale of the screen: PATH, and PATH@1.5x and PATH@2x drawn one and
// a half and two times as large, so that none is ever stretched on a screen of those scales.
// The larger ones are read only when a screen asks for more pixels than PATH has.
QIcon scaled_picture_icon(const QString& path);

}  // namespace vornik
