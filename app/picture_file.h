#pragma once
// Our compiled-in pictures, read as the XPM they are. Read by name alone, Qt would load and
// ask every image plugin to guess the format of each, which costs the start-up milliseconds.

#include <QPixmap>
#include <QString>

namespace vornik {

QPixmap read_picture(const QString& path);

}  // namespace vornik
