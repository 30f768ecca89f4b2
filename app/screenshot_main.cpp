// vornik-screenshot ROM PNG [TOOL]: opens a ROM image in the real main window, chooses the
// tool by its name in the tool table (pencil, fill, line ...) and saves a picture of the window, for the README and for checking the layout by eye. It answers the
// file dialog itself; the editor program has no such way in.

#include <QAbstractButton>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdio>
#include <string>

#include "app/control_ids.h"
#include "app/editor_app.h"
#include "app/editor_dlg.h"
#include "app/tool_table.h"
#include "model/command_ids.h"

namespace {

using namespace vornik;

class ScreenshotDlg : public CEditorDlg {
public:
    ScreenshotDlg(SpriteDocument& document, EditorState& state, std::string path)
        : CEditorDlg(document, state), path_(std::move(path)) {}

    std::optional<std::string> choose_rom_path() override { return path_; }
    void show_message(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    bool ask_yes_no(const std::string& text) override {
        std::fprintf(stderr, "%s No.\n", text.c_str());
        return false;
    }

private:
    std::string path_;
};

int tool_control(const QString& name) {
    for (const ToolEntry& entry : kToolTable) {
        if (name == QLatin1String(entry.name)) return entry.control;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CEditorApp app(argc, argv);
    // The image it opens goes to a list of recent files of its own, not the user's.
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    const QStringList args = app.arguments();
    if (args.size() < 3 || args.size() > 4) {
        std::fprintf(stderr, "usage: vornik-screenshot ROM PNG [TOOL]\n");
        return 2;
    }
    const int tool = args.size() == 4 ? tool_control(args[3]) : kControlToolPencil;
    if (tool == 0) {
        std::fprintf(stderr, "unknown tool: %s\n", qPrintable(args[3]));
        return 2;
    }

    SpriteDocument document;
    auto state = std::make_unique<EditorState>();
    ScreenshotDlg dlg(document, *state, args[1].toStdString());
    app.main_dialog = &dlg;
    dlg.show();
    while (dlg.windowHandle() == nullptr || !dlg.windowHandle()->isExposed()) app.processEvents();

    dlg.run_command(kCommandOpenRom);
    if (!document.is_open()) return 1;
    static_cast<QAbstractButton*>(dlg.control(tool))->click();
    app.processEvents();

    if (!dlg.grab().save(args[2])) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
