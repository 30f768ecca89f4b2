#pragma once
// Qt resource paths of the compiled-in pictures, by resource id.

#include <QString>

namespace vornik {

inline QString icon_path(int id) { return QStringLiteral(":/icon/%1").arg(id); }
inline QString cursor_path(int id) { return QStringLiteral(":/cursor/%1").arg(id); }
inline QString menu_picture_path(int id) { return QStringLiteral(":/menu/%1").arg(id); }
inline QString bitmap_path(int id) { return QStringLiteral(":/bitmap/%1").arg(id); }

}  // namespace vornik
