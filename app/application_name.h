#pragma once
// The caption of every message box: the program file's name without its extension.

#include <QString>

namespace vornik {

QString application_name();

}  // namespace vornik
