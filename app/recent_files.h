#pragma once
// The images opened last, newest first, as the user's configuration keeps them
// (vornik/vornik.conf in the configuration folder). The configuration is read when first
// asked for, not at start-up, and written from the event loop after a change.

#include <QStringList>
#include <memory>

class QSettings;

namespace vornik {

class RecentFiles {
public:
    static constexpr int kLimit = 8;

    RecentFiles();
    ~RecentFiles();

    QStringList paths();
    // Puts the file first, once, as an absolute path; the ninth falls off the end.
    void add(const QString& path);
    void remove(const QString& path);

private:
    QSettings& settings();

    std::unique_ptr<QSettings> settings_;
};

}  // namespace vornik
