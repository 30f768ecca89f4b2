#pragma once
// Reading a number out of an edit box the way the dialog manager does it: blanks at the
// start are skipped, then an optional sign and the digits up to the first other character
// count. Text without digits, or a number that does not fit in an int, reads as 0.

#include <QString>

namespace vornik {

int read_dialog_int(const QString& text);

}  // namespace vornik
