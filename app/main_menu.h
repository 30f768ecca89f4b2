#pragma once
// Menu 130 of the main window: File, Edit and Help, with the items' starting states and
// pictures. The text after a tab is shown as the shortcut; no key is bound to it, since the
// shortcuts come from the application's key filter.

#include <map>

class QAction;
class QMenuBar;

namespace vornik {

// Fills the bar and returns its command items by command id.
std::map<int, QAction*> build_main_menu(QMenuBar& bar);

}  // namespace vornik
