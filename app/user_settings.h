#pragma once
// The user's configuration: vornik/vornik.conf in the configuration folder (vornik.ini on Windows).

#include <QSettings>
#include <memory>

namespace vornik {

inline std::unique_ptr<QSettings> user_settings() {
    // A file on Windows too (vornik\vornik.ini in the roaming application data), not the
    // registry, so that the settings lie where their folder says.
#ifdef Q_OS_WIN
    constexpr QSettings::Format format = QSettings::IniFormat;
#else
    constexpr QSettings::Format format = QSettings::NativeFormat;
#endif
    return std::make_unique<QSettings>(format, QSettings::UserScope, QStringLiteral("vornik"), QStringLiteral("vornik"));
}

}  // namespace vornik
