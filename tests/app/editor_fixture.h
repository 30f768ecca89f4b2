#pragma once
// The real main window on a generated sample image, with the user's answers to the file
// dialog and the message boxes given by the test.

#include <QPoint>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/editor_app.h"
#include "app/editor_dlg.h"
#include "tests/support/temp_dir.h"

namespace vornik::test {

class TestEditorDlg : public CEditorDlg {
public:
    using CEditorDlg::CEditorDlg;

    std::optional<std::string> choose_rom_path() override {
        ++file_dialogs;
        return chosen_path;
    }
    SaveAnswer ask_save_changes() override {
        ++save_questions;
        return save_answer;
    }
    void show_message(const std::string& text) override { messages.push_back(text); }
    bool ask_yes_no(const std::string& text) override {
        questions.push_back(text);
        return yes;
    }
    void tell(const std::string& text) override { notices.push_back(text); }

    std::optional<std::string> chosen_path;
    SaveAnswer save_answer = SaveAnswer::cancel;
    bool yes = false;
    int file_dialogs = 0;
    int save_questions = 0;
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::vector<std::string> notices;
};

// A fresh bank, state and window for each test, shown and active; the sample image and the
// user's configuration lie in folders of their own.
class EditorFixture {
public:
    EditorFixture();
    ~EditorFixture();

    TestEditorDlg& dlg() { return *dlg_; }
    SpriteDocument& document() { return *document_; }
    SpriteBank& bank() { return document_->bank(); }
    EditorState& state() { return *state_; }
    const std::string& rom_path() const { return rom_path_; }
    // Where the user's configuration lies for this test.
    QString settings_folder() const { return settings_dir_.path(); }

    // Ctrl+O with the sample image chosen in the file dialog.
    void open_sample();

    // A key typed where the keyboard focus is, through the application's key filter.
    void type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void type_text(const QString& text);

    // Client point in the middle of sprite pixel (column, row) on the canvas.
    static QPoint canvas_point(int column, int row) { return {2 + 4 * column + 1, 2 + 4 * row + 1}; }
    void press(Qt::MouseButton button, QPoint point);
    void move_to(QPoint point);
    void release(Qt::MouseButton button, QPoint point);
    void click(Qt::MouseButton button, QPoint point) {
        press(button, point);
        release(button, point);
    }

    std::vector<std::uint8_t> file_bytes() const;
    // The sprite's pixels as the file holds them now.
    PixelGrid saved_pixels(int sprite) const;
    std::uint8_t pixel(int column, int row) const {
        return document_->bank().at(static_cast<std::size_t>(state_->current_sprite)).pixels().at(column, row);
    }

    QWidget* control(int id) const { return dlg_->control(id); }

private:
    QTemporaryDir dir_;
    QTemporaryDir settings_dir_;
    std::string rom_path_;
    std::unique_ptr<SpriteDocument> document_;
    std::unique_ptr<EditorState> state_;
    std::unique_ptr<TestEditorDlg> dlg_;
};

CEditorApp& editor_app();

// The user's configuration, as QSettings reads and writes it, in `folder` from now on.
void keep_settings_in(const QString& folder);
// A folder for it in the test process's temporary folder.
QString process_settings_folder();

}  // namespace vornik::test

// A Qt Test main with the editor's own application object, so that its key filter runs, and
// the user's configuration in the test process's own folder.
#define VORNIK_EDITOR_TEST_MAIN(TestClass)                                        \
    int main(int argc, char** argv) {                                             \
        vornik::test::keep_settings_in(vornik::test::process_settings_folder()); \
        vornik::CEditorApp app(argc, argv);                                       \
        TestClass test;                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                \
        return QTest::qExec(&test, argc, argv);                                   \
    }
