#include "app/editor_app.h"

#include <QKeyEvent>
#include <memory>

#include "app/editor_dlg.h"
#include "app/editor_style.h"
#include "app/window_frame.h"

namespace vornik {

CEditorApp::CEditorApp(int& argc, char** argv) : QApplication(argc, argv) {
    setStyle(new CEditorStyle);  // the application owns it
    installEventFilter(this);
}

int CEditorApp::run(const std::optional<std::string>& file) {
    SpriteDocument document;
    auto state = std::make_unique<EditorState>();
    CEditorDlg dialog(document, *state);
    main_dialog = &dialog;
    centre_with_frame(dialog);
    if (file) dialog.open_when_running(*file);
    dialog.exec();
    main_dialog = nullptr;
    return 0;
}

bool CEditorApp::eventFilter(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    // Key events reach the window first and then its widgets; the widgets' turn is the one
    // that counts. In a dialog of another kind, a message box or the file dialog, keys are
    // that dialog's own.
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && receiver->isWidgetType() &&
        main_dialog != nullptr && main_dialog->is_editor_window(activeWindow())) {
        main_dialog->handle_forwarded_key(*static_cast<QKeyEvent*>(event));
        if (main_dialog->shortcut_consumed != 0) {
            main_dialog->shortcut_consumed = 0;
            return true;
        }
        return false;
    }
    return QApplication::eventFilter(receiver, event);
}

}  // namespace vornik
