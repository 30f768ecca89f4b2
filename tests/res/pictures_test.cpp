#include "res/cursor_hot_spots.h"

#include <QDirIterator>
#include <QImage>
#include <QSize>
#include <QString>
#include <gtest/gtest.h>

#include <set>

namespace vornik {
namespace {

struct Picture {
    const char* path;
    QSize size;
};

// Every picture the window loads by id, with the size its place on screen is drawn for.
const Picture pictures[] = {
    {":/icon/128", {32, 32}},     {":/icon/128_64", {64, 64}},  {":/icon/140", {16, 16}},
    {":/icon/141", {16, 16}},     {":/icon/144", {16, 16}},     {":/icon/145", {16, 16}},
    {":/icon/146", {16, 16}},     {":/icon/150", {16, 16}},     {":/icon/153", {9, 15}},
    {":/icon/154", {9, 15}},      {":/icon/155", {13, 13}},     {":/icon/156", {16, 16}},
    {":/icon/157", {16, 16}},     {":/icon/159", {16, 16}},     {":/icon/160", {16, 16}},
    {":/cursor/131", {32, 32}},   {":/cursor/132", {32, 32}},   {":/cursor/143", {32, 32}},
    {":/cursor/151", {32, 32}},   {":/cursor/152", {32, 32}},   {":/cursor/161", {32, 32}},
    {":/menu/162", {16, 16}},     {":/menu/163", {16, 16}},     {":/menu/164", {16, 16}},
    {":/menu/165", {16, 16}},     {":/menu/166", {16, 16}},     {":/menu/168", {16, 16}},
    {":/menu/169", {16, 16}},     {":/menu/170", {16, 16}},     {":/menu/171", {16, 16}},     {":/menu/175", {16, 16}},
    {":/bitmap/174", {30, 193}},
};

TEST(Pictures, EachLoadsAtItsSize) {
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(picture.path);
        const QImage image(QString::fromLatin1(picture.path));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), picture.size);
    }
}

TEST(Pictures, NoneIsLeftOutOfTheList) {
    std::set<QString> listed;
    for (const Picture& picture : pictures) {
        listed.insert(QString::fromLatin1(picture.path));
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
