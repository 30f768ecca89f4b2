#pragma once
// The keyboard shortcuts: the character code a key press types decides, not the physical
// keys, so Shift makes no difference, but for Ctrl+Shift+Z, which is Redo. There is no
// accelerator table; the menu's shortcut texts are display only.

class QKeyEvent;

namespace vornik {

// The character code of a press as the window system's character message would carry it:
// 1..26 for Ctrl with a letter, else the typed character, 0 for none.
int character_code(const QKeyEvent& event);

// The command of a shortcut character code, 0 for a code that is no shortcut (Backspace,
// Tab and Enter included). `shift` only tells Ctrl+Shift+Z from Ctrl+Z.
int shortcut_command(int code, bool shift);

// The one key-down shortcut: the Delete key.
int key_down_command(const QKeyEvent& event);

}  // namespace vornik
