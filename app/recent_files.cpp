#include "app/recent_files.h"

#include <QFileInfo>
#include <QSettings>

#include "app/user_settings.h"

namespace vornik {

namespace {

const QString kKey = QStringLiteral("recent_files");

}  // namespace

RecentFiles::RecentFiles() = default;

RecentFiles::~RecentFiles() = default;

QSettings& RecentFiles::settings() {
    if (!settings_) {
        settings_ = user_settings();
    }
    return *settings_;
}

QStringList RecentFiles::paths() {
    QStringList list = settings().value(kKey).toStringList();
    list.removeAll(QString());
    list.removeDuplicates();
    return list.mid(0, kLimit);
}

void RecentFiles::add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList list = paths();
    list.removeAll(absolute);
    list.prepend(absolute);
    settings().setValue(kKey, list.mid(0, kLimit));
}

void RecentFiles::remove(const QString& path) {
    QStringList list = paths();
    if (list.removeAll(QFileInfo(path).absoluteFilePath()) > 0) settings().setValue(kKey, list);
}

}  // namespace vornik
