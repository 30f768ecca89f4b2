#include "app/picture_icon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <vector>

#include "app/picture_file.h"

namespace vornik {

namespace {

// Gives each size the picture drawn for it, read on first use. A size no picture was drawn
// for gets the next larger one, or the largest, scaled down or up to fit.
class PictureIconEngine : public QIconEngine {
public:
    PictureIconEngine(const QStringList& first, const QStringList& larger) : first_(first), larger_(larger) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal scale = painter->device() != nullptr ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap shown = pixmap(rect.size() * scale, mode, state);
        shown.setDevicePixelRatio(scale);
        const QSize size = shown.deviceIndependentSize().toSize();
        painter->drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, rect), shown);
    }
    // `size` is in the screen's pixels.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        QPixmap shown = best_for(size);
        if (shown.isNull()) return shown;
        const QSize fitting = shown.size().scaled(size, Qt::KeepAspectRatio);
        if (fitting != shown.size()) shown = shown.scaled(fitting, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode == QIcon::Normal) return shown;
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, shown, &option);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const QSize own = best_for(size).size();
        return own.width() > size.width() || own.height() > size.height() ? own.scaled(size, Qt::KeepAspectRatio) : own;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        read_once(first_, first_read_);
        read_once(larger_, larger_read_);
        QList<QSize> sizes;
        for (const QPixmap& picture : pictures_) sizes << picture.size();
        return sizes;
    }
    // The pictures are compiled in; asking whether there is an icon must not read them.
    bool isNull() override { return first_.isEmpty(); }
    QIconEngine* clone() const override { return new PictureIconEngine(*this); }
    QString key() const override { return QStringLiteral("vornik_picture"); }

private:
    void read_once(const QStringList& paths, bool& done) {
        if (done) return;
        for (const QString& path : paths) pictures_.push_back(read_picture(path));
        done = true;
    }
    static int area(const QPixmap& picture) { return picture.width() * picture.height(); }

    // The smallest picture at least `size` in both directions, else the largest; the larger
    // pictures are read only when the first ones are too small.
    QPixmap best_for(const QSize& size) {
        const auto covers = [&size](const QPixmap& picture) {
            return picture.width() >= size.width() && picture.height() >= size.height();
        };
        read_once(first_, first_read_);
        if (std::none_of(pictures_.begin(), pictures_.end(), covers)) read_once(larger_, larger_read_);
        const QPixmap* best = nullptr;
        for (const QPixmap& picture : pictures_) {
            if (best == nullptr) {
                best = &picture;
            } else if (covers(picture) != covers(*best)) {
                if (covers(picture)) best = &picture;
            } else if (covers(picture) ? area(picture) < area(*best) : area(picture) > area(*best)) {
                best = &picture;
            }
        }
        return best != nullptr ? *best : QPixmap();
    }

    QStringList first_;
    QStringList larger_;
    std::vector<QPixmap> pictures_;
    bool first_read_ = false;
    bool larger_read_ = false;
};

}  // namespace

QIcon picture_icon(const QStringList& paths) { return QIcon(new PictureIconEngine(paths, {})); }

QIcon scaled_picture_icon(const QString& path) {
    return QIcon(new PictureIconEngine({path}, {path + QStringLiteral("@1.5x"), path + QStringLiteral("@2x")}));
}

}  // namespace vornik
