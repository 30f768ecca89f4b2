#pragma once
// The user's configuration: vornik/vornik.conf in the configuration folder.

#include <QSettings>
#include <memory>

namespace vornik {

inline std::unique_ptr<QSettings> user_settings() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("vornik"),
                                       QStringLiteral("vornik"));
}

}  // namespace vornik
