#pragma once
// An icon made of compiled-in pictures that are read when the icon is first drawn or asked
// about, not when it is made: the window gives icons to menu items and to itself that may
// never be shown, and reading a picture is a good part of what opening the window costs.

#include <QIcon>
#include <QStringList>

namespace vornik {

// One picture per size, by resource path (resource_path.h).
QIcon picture_icon(const QStringList& paths);

}  // namespace vornik
