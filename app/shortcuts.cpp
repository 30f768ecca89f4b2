/*
 * Turns a key press into a command number in two separate ways: by the character it types, through
 * character_code and then shortcut_command, or by the key itself, through key_down_command. No
 * state is kept, and 0 stands for no character or no command.
 */
#include "app/shortcuts.h"

#include <QKeyEvent>

#include "model/command_ids.h"

namespace vornik {

int character_code(const QKeyEvent& event) {
    const int key = event.key();
    // Ctrl with a letter is worked out from the key, whatever text the event carries: Ctrl+C gives
    // C - A + 1 = 3.
    if ((event.modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z) {
        return key - Qt::Key_A + 1;
    }
    const QString text = event.text();
    return text.size() == 1 ? text.front().unicode() : 0;
}

int shortcut_command(int code, bool shift) {
    switch (code) {
        case 1: return kCommandSaveAll;      // Ctrl+A
        case 3: return kCommandCopy;         // Ctrl+C
        case 7: return kCommandGroupWindow;  // Ctrl+G
        case 12: return kCommandCloseRom;    // Ctrl+L
        case 15: return kCommandOpenRom;     // Ctrl+O
        case 17: return kCommandExit;        // Ctrl+Q
        case 19: return kCommandSaveSprite;  // Ctrl+S
        case 22: return kCommandPaste;       // Ctrl+V
        case 23: return kCommandCloseRom;    // Ctrl+W
        case 24: return kCommandCut;         // Ctrl+X
        case 25: return kCommandRedo;        // Ctrl+Y
        case 26: return shift ? kCommandRedo : kCommandUndo;  // Ctrl+Shift+Z, Ctrl+Z
        default: return 0;
    }
}

int key_down_command(const QKeyEvent& event) {
    const bool ctrl = (event.modifiers() & Qt::ControlModifier) != 0;
    for (const KeyDownShortcut& shortcut : kKeyDownShortcuts) {
        // An entry without ctrl matches with or without Ctrl held, so Ctrl+Delete deletes too.
        if (event.key() == shortcut.key && (ctrl || !shortcut.ctrl)) return shortcut.command;
    }
    return 0;
}

}  // namespace vornik
