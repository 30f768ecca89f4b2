#include "res/cursor_hot_spots.h"

#include <QDirIterator>
#include <QImage>
#include <QSize>
#include <QString>
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace vornik {
namespace {

struct Picture {
    const char* path;
    QSize size;
    // Drawn again for screens of one and a half and two times the pixels, as PATH@1.5x and
    // PATH@2x.
    bool scaled;
};

// Every picture the window loads by id, with the size its place on screen is drawn for.
const Picture pictures[] = {
    {":/icon/128", {32, 32}, false},    {":/icon/128_48", {48, 48}, false}, {":/icon/128_64", {64, 64}, false},
    {":/icon/140", {16, 16}, true},     {":/icon/141", {16, 16}, true},     {":/icon/144", {16, 16}, true},
    {":/icon/145", {16, 16}, true},     {":/icon/146", {16, 16}, true},     {":/icon/150", {16, 16}, true},
    {":/icon/153", {10, 16}, true},     {":/icon/154", {10, 16}, true},     {":/icon/155", {14, 14}, true},
    {":/icon/156", {16, 16}, true},     {":/icon/157", {16, 16}, true},     {":/icon/159", {16, 16}, true},
    {":/icon/160", {16, 16}, true},     {":/cursor/131", {32, 32}, false},  {":/cursor/132", {32, 32}, false},
    {":/cursor/143", {32, 32}, false},  {":/cursor/151", {32, 32}, false},  {":/cursor/152", {32, 32}, false},
    {":/cursor/161", {32, 32}, false},  {":/menu/162", {16, 16}, true},     {":/menu/163", {16, 16}, true},
    {":/menu/164", {16, 16}, true},     {":/menu/165", {16, 16}, true},     {":/menu/166", {16, 16}, true},
    {":/menu/168", {16, 16}, true},     {":/menu/169", {16, 16}, true},     {":/menu/170", {16, 16}, true},
    {":/menu/171", {16, 16}, true},     {":/menu/175", {16, 16}, true},     {":/bitmap/174", {30, 193}, false},
};

// A picture and the larger ones drawn for it, each with its size.
std::vector<std::pair<QString, QSize>> files_of(const Picture& picture) {
    const QString path = QString::fromLatin1(picture.path);
    std::vector<std::pair<QString, QSize>> files{{path, picture.size}};
    if (picture.scaled) {
        files.emplace_back(path + QStringLiteral("@1.5x"), picture.size * 3 / 2);
        files.emplace_back(path + QStringLiteral("@2x"), picture.size * 2);
    }
    return files;
}

TEST(Pictures, EachLoadsAtItsSize) {
    for (const Picture& picture : pictures) {
        // Sizes that one and a half times keeps whole, or a screen of that scale stretches them.
        if (picture.scaled) {
            EXPECT_EQ(picture.size.width() % 2 + picture.size.height() % 2, 0) << picture.path;
        }
        for (const auto& [path, size] : files_of(picture)) {
            SCOPED_TRACE(path.toStdString());
            const QImage image(path);
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), size);
        }
    }
}

TEST(Pictures, NoneIsLeftOutOfTheList) {
    std::set<QString> listed;
    for (const Picture& picture : pictures) {
        for (const auto& file : files_of(picture)) listed.insert(file.first);
    }
    for (const char* folder : {":/icon", ":/cursor", ":/menu", ":/bitmap"}) {
        QDirIterator it(QString::fromLatin1(folder), QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            EXPECT_TRUE(listed.count(path)) << path.toStdString();
        }
    }
}

TEST(Pictures, EveryCursorHasAHotSpotOnItsPicture) {
    QDirIterator it(QStringLiteral(":/cursor"), QDir::Files);
    int cursors = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        SCOPED_TRACE(path.toStdString());
        ++cursors;
        const CursorHotSpot* spot = find_cursor_hot_spot(it.fileName().toInt());
        ASSERT_NE(spot, nullptr);
        const QImage image(path);
        ASSERT_EQ(image.size(), QSize(cursor_size, cursor_size));
        ASSERT_TRUE(image.valid(spot->x, spot->y));
        // The pixel that points must be drawn, or the user aims with an invisible tip.
        EXPECT_EQ(qAlpha(image.pixel(spot->x, spot->y)), 255);
    }
    EXPECT_EQ(cursors, static_cast<int>(cursor_hot_spots.size()));
}

}  // namespace
}  // namespace vornik
