#pragma once
// Menu 130 of the main window: File, Edit and Help, with the items' starting states and
// pictures. The text after a tab is shown as the shortcut; no key is bound to it, since the
// shortcuts come from the application's key filter.

#include <map>

class QAction;
class QMenu;
class QMenuBar;

namespace vornik {

struct MainMenu {
    std::map<int, QAction*> items;  // the command items by command id
    QMenu* file = nullptr;
    // File > Open Recent, greyed and empty; the window fills it as the File menu opens.
    QMenu* recent_files = nullptr;
};

// Fills the bar.
MainMenu build_main_menu(QMenuBar& bar);

}  // namespace vornik
