#include "app/recent_files.h"

#include <QFileInfo>
#include <QSettings>

namespace vornik {

namespace {

const QString kKey = QStringLiteral("recent_files");

}  // namespace

RecentFiles::RecentFiles() = default;

RecentFiles::~RecentFiles() = default;

QSettings& RecentFiles::settings() {
    if (!settings_) {
        // A file on Windows too (vornik\vornik.ini in the roaming application data), not the
        // registry, so that the list lies where its folder says.
#ifdef Q_OS_WIN
        constexpr QSettings::Format format = QSettings::IniFormat;
#else
        constexpr QSettings::Format format = QSettings::NativeFormat;
#endif
        settings_ = std::make_unique<QSettings>(format, QSettings::UserScope, QStringLiteral("vornik"), QStringLiteral("vornik"));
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
