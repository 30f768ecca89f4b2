/*
 * Builds the menu bar from one constant table, walked once from top to bottom, so the order of the
 * rows is the order on screen. The id of a row decides whether it becomes a separator, the recent
 * files submenu or an action. Nothing is connected here: the caller reaches the actions through
 * the returned map, by command id.
 */
#include "app/main_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/picture_icon.h"
#include "app/resource_ids.h"
#include "app/resource_path.h"
#include "model/command_ids.h"

namespace vornik {

namespace {

// The marker ids share their number space with the command ids: a command numbered 0 or -1 would
// be taken for a marker and get no action.
constexpr int kSeparator = 0;
constexpr int kRecentFiles = -1;  // the Open Recent submenu
constexpr int kNoPicture = 0;

struct MenuItem {
    int id;  // kSeparator for a separator
    const char* text;
    bool starts_enabled;
    int picture;
};

struct MenuSpec {
    const char* title;
    // An initializer_list does not own its elements. It is sound here because kMenus is a
    // namespace-scope object, whose element arrays last as long as it does.
    std::initializer_list<MenuItem> items;
};

const MenuSpec kMenus[] = {
    {"&File",
     {
         {kCommandOpenRom, "&Open ROM...\tCtrl+O", true, kBitmapOpenRom},
         {kRecentFiles, "Open &Recent", false, kNoPicture},
         {kCommandCloseRom, "C&lose ROM\tCtrl+L", false, kNoPicture},
         {kSeparator, nullptr, false, kNoPicture},
         {kCommandSaveSprite, "&Save Current Sprite\tCtrl+S", false, kBitmapSaveSprite},
         {kCommandSaveAll, "Save &All Sprites\tCtrl+A", false, kBitmapSaveAll},
         {kSeparator, nullptr, false, kNoPicture},
         {kCommandExit, "E&xit\tCtrl+Q", true, kNoPicture},
     }},
    {"&Edit",
     {
         {kCommandUndo, "&Undo       \tCtrl+Z", false, kBitmapUndo},
         {kCommandRedo, "&Redo\tCtrl+Shift+Z", false, kBitmapRedo},
         {kSeparator, nullptr, false, kNoPicture},
         {kCommandCut, "Cu&t\tCtrl+X", false, kBitmapCut},
         {kCommandCopy, "&Copy\tCtrl+C", false, kBitmapCopy},
         {kCommandPaste, "&Paste\tCtrl+V", false, kBitmapPaste},
         {kCommandDelete, "&Delete\tDel", false, kBitmapDelete},
         {kSeparator, nullptr, false, kNoPicture},
         {kCommandFlipHorizontal, "&H-Flip", false, kNoPicture},
         {kCommandFlipVertical, "&V-Flip", false, kNoPicture},
     }},
    {"&View",
     {
         {kCommandGroupWindow, "&Group Window\tCtrl+G", true, kNoPicture},
         {kSeparator, nullptr, false, kNoPicture},
         {kCommandPreviousGroup, "&Previous Group\tCtrl+PgUp", false, kNoPicture},
         {kCommandNextGroup, "&Next Group\tCtrl+PgDown", false, kNoPicture},
     }},
    {"&Help",
     {
         {kCommandAbout, "&About...", true, kBitmapAbout},
     }},
};

}  // namespace

MainMenu build_main_menu(QMenuBar& bar) {
    MainMenu built;
    std::map<int, QAction*>& items = built.items;
    for (const MenuSpec& spec : kMenus) {
        QMenu* menu = bar.addMenu(QString::fromLatin1(spec.title));
        // The File menu is told by its place, not its title: a menu put before it in kMenus would
        // be returned as the file menu.
        if (built.file == nullptr) built.file = menu;
        for (const MenuItem& item : spec.items) {
            if (item.id == kSeparator) {
                menu->addSeparator();
                continue;
            }
            // Caught before the general case, so the submenu goes into its own field and -1 never
            // becomes a key of the map.
            if (item.id == kRecentFiles) {
                built.recent_files = menu->addMenu(QString::fromLatin1(item.text));
                built.recent_files->setEnabled(item.starts_enabled);
                continue;
            }
            QAction* action = menu->addAction(QString::fromLatin1(item.text));
            // Read when the menu is first shown, not with the window.
            if (item.picture != kNoPicture) action->setIcon(scaled_picture_icon(menu_picture_path(item.picture)));
            action->setEnabled(item.starts_enabled);
            // Ids must be unique in kMenus: a second row with the same id would replace the first
            // action here, though both would stay in the menu.
            items[item.id] = action;
        }
    }
    return built;
}

}  // namespace vornik
