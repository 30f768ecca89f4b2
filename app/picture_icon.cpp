#include "app/picture_icon.h"

#include <QIconEngine>
#include <QPixmap>

#include "app/picture_file.h"

namespace vornik {

namespace {

// Hands everything to a plain pixmap icon that it fills on first use.
class PictureIconEngine : public QIconEngine {
public:
    explicit PictureIconEngine(const QStringList& paths) : paths_(paths) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return loaded().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return loaded().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return loaded().availableSizes(mode, state);
    }
    // The pictures are compiled in; asking whether there is an icon must not read them.
    bool isNull() override { return paths_.isEmpty(); }
    QIconEngine* clone() const override { return new PictureIconEngine(*this); }
    QString key() const override { return QStringLiteral("vornik_picture"); }

private:
    const QIcon& loaded() {
        if (!read_) {
            for (const QString& path : paths_) icon_.addPixmap(read_picture(path));
            read_ = true;
        }
        return icon_;
    }

    QStringList paths_;
    QIcon icon_;
    bool read_ = false;
};

}  // namespace

QIcon picture_icon(const QStringList& paths) { return QIcon(new PictureIconEngine(paths)); }

}  // namespace vornik
