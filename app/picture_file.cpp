/*
 * Reads one XPM picture into a pixmap, null if the reading fails.
 */
#include "app/picture_file.h"

#include <QImageReader>

namespace vornik {

QPixmap read_picture(const QString& path) {
    QImageReader reader(path, "XPM");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

}  // namespace vornik
