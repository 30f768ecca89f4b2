/*
 * Drops the directory and the last suffix: "/opt/vornik.1.exe" gives "vornik.1".
 */
#include "app/application_name.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vornik {

QString application_name() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }

}  // namespace vornik
