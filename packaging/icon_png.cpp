// Build step: turns one of our pixel-art XPM pictures into a PNG for the icon theme, enlarged by
// a whole factor with each source pixel kept as a sharp square.
// Usage: vornik-icon-png SOURCE.xpm FACTOR OUT.png

#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "Usage: vornik-icon-png SOURCE.xpm FACTOR OUT.png\n");
        return 1;
    }
    const int factor = std::atoi(argv[2]);
    if (factor < 1) {
        std::fprintf(stderr, "vornik-icon-png: factor '%s' is not a whole number above 0\n", argv[2]);
        return 1;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]), "XPM");
    if (picture.isNull()) {
        std::fprintf(stderr, "vornik-icon-png: %s: cannot be read as XPM\n", argv[1]);
        return 2;
    }
    const QImage icon = picture.convertToFormat(QImage::Format_ARGB32)
                            .scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!icon.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "vornik-icon-png: %s: cannot be written\n", argv[3]);
        return 2;
    }
    return 0;
}
