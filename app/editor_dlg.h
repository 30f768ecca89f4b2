#pragma once
// The main window: the canvas, the preview, the navigation and save buttons, the tool
// palette with its option panel, the colour swatches and the menu bar. It turns Qt events
// into calls of the core and is the core's EditorHost. The program runs as long as it is open.

#include <QCursor>
#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <array>
#include <map>
#include <optional>
#include <string>

#include "app/recent_files.h"
#include "canvas/canvas.h"
#include "model/editor_host.h"
#include "model/editor_state.h"
#include "model/sprite_document.h"

class QAction;
class QDragEnterEvent;
class QDropEvent;
class QHelpEvent;
class QKeyEvent;
class QPaintEvent;
class QRegion;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QMimeData;
class QStatusBar;

namespace vornik {

class CColorSwatch;
class CSpritePickerDlg;
class GroupWindow;
class OptionPanel;
class PointerStatus;
class ToolPalette;

class CEditorDlg : public QDialog, public EditorHost {
    Q_OBJECT

public:
    // The window edits `document` and `state`, which outlive it. Set-up runs here: when the
    // constructor returns, the window is ready to be shown.
    CEditorDlg(SpriteDocument& document, EditorState& state);
    ~CEditorDlg() override;

    // The file-open dialog, which tests override: the chosen existing file, or nothing.
    virtual std::optional<std::string> choose_rom_path();

    // Start-up's last step for a file named on the command line: as soon as the window runs,
    // it is opened as Open ROM opens a chosen one, with the same questions and messages.
    void open_when_running(const std::string& path);

    // EditorHost
    void show_message(const std::string& text) override;
    SaveAnswer ask_save_changes() override;
    bool ask_yes_no(const std::string& text) override;
    void tell(const std::string& text) override;
    void render_canvas(int sprite) override;
    void enable_command(int id, bool enabled) override;
    bool is_command_enabled(int id) const override;
    void show_tool_options(Tool tool) override;
    void capture_mouse() override;
    void release_mouse() override;
    void hide_picker() override;
    int line_size() const override;
    int curve_radius() const override;
    void set_indicator_color(int which, std::uint32_t rgb) override;

    // Runs the menu command or button click with this id (command_ids.h, control_ids.h), as
    // the menu, the buttons and the shortcuts do.
    void run_command(int id);

    // Makes sprite n (0..1143) current as the core does it, then shows its number in the
    // sprite box and its palette in the swatches.
    void select_sprite(int n);
    void set_drawing_color(int index, int which);
    // Paints the swatches in current_palette.
    void show_palette();

    // The keyboard path. A key press or release that the application's filter passes on;
    // a shortcut among them sets shortcut_consumed, whether or not its command may run.
    void handle_forwarded_key(const QKeyEvent& event);
    void send_shortcut(int id);
    int shortcut_consumed = 0;

    // The main window and the sprite picker are the windows whose keys are shortcuts.
    bool is_editor_window(const QWidget* window) const;

    // A control by its id (control_ids.h), nullptr for an id the window does not have.
    QWidget* control(int id) const;
    // The area below the menu bar, in whose coordinates the canvas and the mouse work.
    QWidget* client_area() const { return client_; }
    // The canvas panel at the client area's top left; the mouse goes through it.
    QWidget* canvas_panel() const { return canvas_panel_; }
    QMenuBar* menu_bar() const { return menu_bar_; }
    // File > Open Recent, filled anew each time the File menu opens.
    QMenu* recent_menu() const { return recent_menu_; }
    // The status line below the client area.
    QStatusBar* status_line() const { return status_line_; }
    // Its two standing parts: the current sprite, and the pixel under the pointer.
    QString sprite_status() const;
    QString pointer_status() const;
    QAction* menu_item(int id) const;
    // The picker, made the first time the picker button shows it; null until then.
    CSpritePickerDlg* picker() const { return picker_; }
    // The group window, made the first time View > Group Window shows it; null until then.
    GroupWindow* group_window() const { return group_window_; }
    // The group the window shows and the group commands start from: one that uses the current
    // sprite, or -1.
    int current_group() const { return current_group_; }
    // The line under the client area that tells where the current sprite appears in the game.
    QString sprite_place() const;
    // Set as the last step of the window's set-up.
    bool main_window_ready() const { return main_window_ready_; }

public slots:
    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    // A ROM image dropped on the window is opened as Open ROM opens it; a PNG picture floats in
    // the current sprite as a pasted selection.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void create_controls();
    void name_controls();
    void give_icons();
    void connect_controls();

    // Commands
    void open_rom_command();
    // True when `path` is now the open image.
    bool open_rom_file(const std::string& path);
    void fill_recent_menu();
    void open_recent_file(int k);
    void close_rom_command();
    void save_sprite_command();
    void save_all_command();
    void show_about_box();
    void show_picker();
    void set_rom_controls_enabled(bool enabled);

    // Navigation
    void step_sprite(int delta);
    // The number of the open image's last sprite.
    int last_sprite() const;
    void sprite_number_changed();

    // The system clipboard
    void copy_to_system_clipboard();
    void paste_command();
    // Paste may run with our own copy, or a picture another program put on the clipboard.
    void update_paste_item();
    // The clipboard's data when it holds a picture another program put there after our last
    // Cut or Copy, else null.
    const QMimeData* newer_clipboard_picture() const;
    void place_clipboard_picture(const QImage& image);

    // Dropping a file
    struct DroppedFile {
        std::string path;
        bool rom_image;  // else a picture
    };
    std::optional<DroppedFile> dropped_file(const QDropEvent& event) const;
    void place_picture(const std::string& path);

    // The caption and the status line
    void create_status_line();
    // After an open, a close, a save or a change of sprite: whether sprites other than the
    // current one have unsaved changes, the caption and the sprite's part of the status line.
    void document_changed();
    // After a drawing step: the caption's unsaved mark and the pixel under the pointer.
    void pixels_changed();
    void show_caption();
    // The pixel under the pointer, at client point `at`, or none when `at` is empty.
    void show_pointer(std::optional<QPoint> at);
    // What a save wrote: sprite `sprite` alone, or `changed` sprites whose bytes it changed.
    void tell_sprite_saved(int sprite, bool changed);
    void tell_sprites_saved(int changed);

    // Sprite groups
    void toggle_group_window();
    // To the first frame of the group `delta` away from the current one.
    void step_group(int delta);
    // After a change of sprite, an open or a close: the current group, the line that tells
    // the sprite's place, the group window and the group commands.
    void show_sprite_place();

    // Canvas, preview and mouse
    void create_canvas_panel();
    void paint_canvas(const QPaintEvent& event);
    void paint_preview(const QPaintEvent& event);
    void bring_canvas_up_to_date(const QWidget& painted, const QRegion& painting);
    bool handle_client_mouse(QEvent* event);
    bool show_indicator_tip(const QHelpEvent& event);
    void update_cursor();

    SpriteDocument& document_;
    SpriteBank& bank_;  // the document's
    EditorState& state_;
    Canvas canvas_;  // the sprite surface and the composed pictures

    QMenuBar* menu_bar_ = nullptr;
    QWidget* client_ = nullptr;
    QStatusBar* status_line_ = nullptr;
    QLabel* sprite_status_ = nullptr;
    PointerStatus* pointer_status_ = nullptr;
    QWidget* canvas_panel_ = nullptr;
    std::map<int, QAction*> menu_items_;
    QMenu* recent_menu_ = nullptr;
    RecentFiles recent_files_;
    QStringList recent_shown_;  // the paths of Open Recent's items, in order
    bool has_own_copy_ = false;       // a Cut or Copy since the ROM was opened
    QPointer<QMimeData> own_copy_;    // what the last Cut or Copy put on the system clipboard
    std::map<int, QWidget*> controls_;
    QWidget* preview_ = nullptr;
    QLineEdit* sprite_number_ = nullptr;
    ToolPalette* tool_palette_ = nullptr;
    OptionPanel* option_panel_ = nullptr;
    std::array<CColorSwatch*, 16> swatches_{};
    CColorSwatch* primary_indicator_ = nullptr;
    CColorSwatch* secondary_indicator_ = nullptr;
    CSpritePickerDlg* picker_ = nullptr;
    GroupWindow* group_window_ = nullptr;
    int current_group_ = -1;
    QLabel* place_line_ = nullptr;

    // Views of the canvas and the preview as last composed; paints copy them to the screen.
    QImage canvas_buffer_;
    QImage preview_buffer_;
    CanvasDamage scheduled_;          // asked to be repainted since the pictures were composed
    std::map<int, QCursor> cursors_;  // by resource id, each made when first shown
    bool sprite_edit_sync_ = true;    // guards the sprite number box against its own change handler
    QString file_name_;               // of the open image, for the caption
    bool unsaved_elsewhere_ = false;  // some sprite but the current one has unsaved changes
    std::optional<QPoint> pointer_;   // the pointer in the client area, not over a control
    bool main_window_ready_ = false;
};

}  // namespace vornik
