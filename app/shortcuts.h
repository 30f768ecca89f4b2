#pragma once
// The keyboard shortcuts: the character code a key press types decides, not the physical
// keys, so Shift makes no difference, but for Ctrl+Shift+Z, which is Redo. There is no
// accelerator table; the menu's shortcut texts are display only.

#include <Qt>

#include "model/command_ids.h"

class QKeyEvent;

namespace vornik {

// The character code of a press as the window system's character message would carry it:
// 1..26 for Ctrl with a letter, else the typed character, 0 for none.
int character_code(const QKeyEvent& event);

// The command of a shortcut character code, 0 for a code that is no shortcut (Backspace,
// Tab and Enter included). `shift` only tells Ctrl+Shift+Z from Ctrl+Z.
int shortcut_command(int code, bool shift);

// The shortcuts of keys that type no character, by the key itself.
struct KeyDownShortcut {
    int key;  // Qt::Key
    bool ctrl;
    const char* name;  // as the menu and the manual page write it
    int command;
};
inline constexpr KeyDownShortcut kKeyDownShortcuts[] = {
    {Qt::Key_Delete, false, "Delete", kCommandDelete},
    {Qt::Key_PageUp, true, "Ctrl+PgUp", kCommandPreviousGroup},
    {Qt::Key_PageDown, true, "Ctrl+PgDown", kCommandNextGroup},
};

// The command of a key-down shortcut, 0 for none.
int key_down_command(const QKeyEvent& event);

}  // namespace vornik
