#pragma once
// The About box of the Help menu: one per command, run modally and discarded.

#include <QDialog>

namespace vornik {

class CAboutDialog : public QDialog {
public:
    CAboutDialog();
};

}  // namespace vornik
