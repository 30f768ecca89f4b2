#pragma once
// The application object. It runs the main window and, ahead of every widget, turns the key
// strokes meant for the editor's windows into the main window's shortcuts.

#include <QApplication>
#include <optional>
#include <string>

namespace vornik {

class CEditorDlg;

class CEditorApp : public QApplication {
public:
    CEditorApp(int& argc, char** argv);

    // Start-up: builds the sprite bank, the editing state and the main window, and runs the
    // window until it ends, opening `file` first if one is given. Returns the program's exit
    // code.
    int run(const std::optional<std::string>& file);

    // The window the keyboard path forwards to; null while none runs.
    CEditorDlg* main_dialog = nullptr;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;
};

}  // namespace vornik
