// Command routing of the main window and the file commands, which the document carries out.

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QTimer>

#include "app/about_dialog.h"
#include "app/control_ids.h"
#include "app/editor_dlg.h"
#include "app/sprite_picker_dlg.h"
#include "model/clipboard.h"
#include "model/command_ids.h"
#include "model/flips.h"
#include "model/undo_history.h"

namespace vornik {

namespace {

// Enabled by Open ROM and disabled by Close ROM, in this order.
constexpr int kRomControls[] = {
    kControlPrevSprite,   kControlNextSprite,   kControlSaveSprite,     kControlSaveAll,
    kControlSpriteNumber, kControlPickerButton, kControlFlipHorizontal, kControlFlipVertical,
};

// Paste is left out because it depends on the clipboard, so open_rom_file settles it through
// update_paste_item. Undo and Redo are not enabled by an open either.
constexpr int kItemsEnabledByOpen[] = {
    kCommandCut,     kCommandCopy,   kCommandCloseRom,       kCommandSaveSprite,
    kCommandSaveAll, kCommandDelete, kCommandFlipHorizontal, kCommandFlipVertical,
};

// Holds each item of kItemsEnabledByOpen plus Undo, Redo and Paste, which get enabled by other
// paths. An item added to the list above belongs here too, or it would stay enabled with no ROM
// open.
constexpr int kItemsGreyedByClose[] = {
    kCommandUndo,           kCommandRedo,         kCommandCut,      kCommandCopy,       kCommandPaste,   kCommandDelete,
    kCommandFlipHorizontal, kCommandFlipVertical, kCommandCloseRom, kCommandSaveSprite, kCommandSaveAll,
};

}  // namespace

// Menu and button ids share this one switch, so their values must not overlap. Nothing here checks
// whether the command is enabled, and an id that matches no case is ignored.
void CEditorDlg::run_command(int id) {
    switch (id) {
        case kCommandOpenRom: open_rom_command(); break;
        case kCommandCloseRom: close_rom_command(); break;
        case kCommandSaveSprite:
        case kControlSaveSprite: save_sprite_command(); break;
        case kCommandSaveAll:
        case kControlSaveAll: save_all_command(); break;
        case kCommandExit: reject(); break;
        case kCommandUndo: undo(state_, bank_, *this); break;
        case kCommandRedo: redo(state_, bank_, *this); break;
        case kCommandCut:
            // The edit comes first: copy_to_system_clipboard builds its picture from the core's
            // clipboard and clip rectangle, so the other order would publish the previous copy.
            edit_cut(state_, bank_, *this);
            copy_to_system_clipboard();
            break;
        case kCommandCopy:
            edit_copy(state_, bank_, *this);
            copy_to_system_clipboard();
            break;
        case kCommandPaste: paste_command(); break;
        case kCommandDelete: edit_delete(state_, bank_, *this); break;
        case kCommandFlipHorizontal:
        case kControlFlipHorizontal: flip_horizontal(state_, bank_, *this); break;
        case kCommandFlipVertical:
        case kControlFlipVertical: flip_vertical(state_, bank_, *this); break;
        case kCommandAbout: show_about_box(); break;
        case kControlPrevSprite: step_sprite(-1); break;
        case kControlNextSprite: step_sprite(1); break;
        case kControlPickerButton: show_picker(); break;
        case kCommandGroupWindow: toggle_group_window(); break;
        case kCommandPreviousGroup: step_group(-1); break;
        case kCommandNextGroup: step_group(1); break;
        default:
            // The offset in the id range is the item's index: kCommandRecentFirst + 2 opens
            // recent_shown_[2], the third item.
            if (id >= kCommandRecentFirst && id <= kCommandRecentLast) open_recent_file(id - kCommandRecentFirst);
            break;
    }
}

void CEditorDlg::open_rom_command() {
    if (const std::optional<std::string> path = choose_rom_path()) open_rom_file(*path);
}

void CEditorDlg::open_when_running(const std::string& path) {
    // A zero timer fires only once the event loop runs. The path is captured by value because the
    // caller's string may be gone by then.
    QTimer::singleShot(0, this, [this, path] { open_rom_file(path); });
}

bool CEditorDlg::open_rom_file(const std::string& path) {
    // A failed open returns before the caption name, the recent list or the controls are touched.
    if (!document_.open(path, *this)) return false;
    current_group_ = -1;  // the groups are this image's
    const QString name = QString::fromStdString(path);
    file_name_ = QFileInfo(name).fileName();
    recent_files_.add(name);
    select_sprite(0);
    set_rom_controls_enabled(true);
    for (int id : kItemsEnabledByOpen) enable_command(id, true);
    update_paste_item();
    return true;
}

void CEditorDlg::fill_recent_menu() {
    recent_menu_->clear();
    // The items carry only an index, so this copy of the list has to stay as it was when the menu
    // was filled, even if recent_files_ changes later.
    recent_shown_ = recent_files_.paths();
    const QFontMetrics metrics = recent_menu_->fontMetrics();
    for (int k = 0; k < recent_shown_.size(); ++k) {
        // A long path loses its middle; an "&" in it is shown, not taken for an access key.
        QString shown = metrics.elidedText(QDir::toNativeSeparators(recent_shown_[k]), Qt::ElideMiddle,
                                           metrics.averageCharWidth() * 60);
        // Doubled after the eliding, so that the cut cannot split a pair and the width is measured
        // on the text as shown.
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // For k = 0 this gives "&1 " and the path. The path is filled in last, so a "%1" inside it
        // is not taken for a placeholder.
        QAction* item = recent_menu_->addAction(QStringLiteral("&%1 %2").arg(k + 1).arg(shown));
        connect(item, &QAction::triggered, this, [this, k] { run_command(kCommandRecentFirst + k); });
    }
    recent_menu_->setEnabled(!recent_shown_.isEmpty());
}

void CEditorDlg::open_recent_file(int k) {
    // The id range may be longer than the list shown; an index past its end does nothing.
    if (k >= recent_shown_.size()) return;
    const QString path = recent_shown_[k];
    // One that is gone leaves the list once the open has said so.
    if (!open_rom_file(path.toStdString()) && !QFileInfo::exists(path)) recent_files_.remove(path);
}

void CEditorDlg::close_rom_command() {
    // When the document declines to close, the window keeps its state.
    if (!document_.is_open() || !document_.close(*this)) return;
    set_rom_controls_enabled(false);
    for (int id : kItemsGreyedByClose) enable_command(id, false);
    // Our picture may still be on the system clipboard, but newer_clipboard_picture does not count
    // it, so it alone will not enable Paste after the next open.
    has_own_copy_ = false;
    // With -1 for the sprite, render_canvas does not notify the group window.
    render_canvas(-1);
    show_sprite_place();
    document_changed();
}

void CEditorDlg::set_rom_controls_enabled(bool enabled) {
    // The pointer is used unchecked, so each id in kRomControls must name an existing control.
    for (int id : kRomControls) control(id)->setEnabled(enabled);
}

void CEditorDlg::save_sprite_command() {
    if (!document_.is_open()) return;
    const int sprite = state_.current_sprite;
    // The count belongs to the last save, so it is read before another can run.
    if (document_.save_sprite(sprite, *this)) tell_sprite_saved(sprite, document_.sprites_changed_by_last_save() > 0);
    document_changed();
}

void CEditorDlg::save_all_command() {
    if (!document_.is_open()) return;
    if (document_.save_all(*this)) tell_sprites_saved(document_.sprites_changed_by_last_save());
    document_changed();
}

void CEditorDlg::show_about_box() {
    CAboutDialog box;
    box.exec();
}

void CEditorDlg::show_picker() {
    // Made when first asked for, not with the window; it lives and dies with the main window.
    if (picker_ == nullptr) {
        picker_ = new CSpritePickerDlg(this, document_, state_);
        // Connected only where the picker is made; connecting at each showing would select the
        // chosen sprite several times.
        connect(picker_, &CSpritePickerDlg::sprite_chosen, this, [this](int sprite) { select_sprite(sprite); });
    }
    picker_->show_picker(control(kControlPickerButton));
}

void CEditorDlg::send_shortcut(int id) {
    shortcut_consumed = 1;
    // run_command does not look at the enabled state, so this test is what keeps a shortcut from
    // running a greyed command.
    if (is_command_enabled(id)) run_command(id);
}

}  // namespace vornik
