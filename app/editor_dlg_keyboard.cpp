// The main window's keyboard handling: the shortcuts the application's filter passes on, and
// Enter and Escape, which end the window.

#include <QKeyEvent>
#include <QPushButton>

#include "app/editor_dlg.h"
#include "app/shortcuts.h"

namespace vornik {

void CEditorDlg::handle_forwarded_key(const QKeyEvent& event) {
    // Releases have no effect of their own. Alt combinations belong to the menus.
    if (event.type() != QEvent::KeyPress || (event.modifiers() & Qt::AltModifier)) return;
    if (const int id = key_down_command(event)) {
        send_shortcut(id);
        return;
    }
    const bool shift = (event.modifiers() & Qt::ShiftModifier) != 0;
    if (const int id = shortcut_command(character_code(event), shift)) send_shortcut(id);
}

void CEditorDlg::keyPressEvent(QKeyEvent* event) {
    // Enter presses the push button with the focus, and otherwise ends the window as OK;
    // a tool button is no push button here. Escape ends the window as Cancel.
    const bool plain = event->modifiers() == Qt::NoModifier ||
                       (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        auto* button = qobject_cast<QPushButton*>(focusWidget());
        if (button != nullptr && !button->isCheckable()) {
            button->click();
        } else {
            accept();
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace vornik
