// Command routing of the main window, the file commands and the question about unsaved edits.

#include "app/about_dialog.h"
#include "app/editor_dlg.h"
#include "app/sprite_picker_dlg.h"
#include "model/clipboard.h"
#include "model/command_ids.h"
#include "model/control_ids.h"
#include "model/flips.h"
#include "model/undo_history.h"
#include "rom/rom_open.h"
#include "rom/rom_texts.h"
#include "rom/save_commands.h"

namespace vornik {

namespace {

// Enabled by Open ROM and disabled by Close ROM, in this order.
constexpr int kRomControls[] = {
    kControlPrevSprite,   kControlNextSprite,   kControlSaveSprite,     kControlSaveAll,
    kControlSpriteNumber, kControlPickerButton, kControlFlipHorizontal, kControlFlipVertical,
};

constexpr int kItemsEnabledByOpen[] = {
    kCommandCut,     kCommandCopy,   kCommandCloseRom,       kCommandSaveSprite,
    kCommandSaveAll, kCommandDelete, kCommandFlipHorizontal, kCommandFlipVertical,
};

constexpr int kItemsGreyedByClose[] = {
    kCommandUndo,           kCommandCut,          kCommandCopy,     kCommandPaste,      kCommandDelete,
    kCommandFlipHorizontal, kCommandFlipVertical, kCommandCloseRom, kCommandSaveSprite, kCommandSaveAll,
};

}  // namespace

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
        case kCommandCut: edit_cut(state_, bank_, *this); break;
        case kCommandCopy: edit_copy(state_, bank_, *this); break;
        case kCommandPaste: edit_paste(state_, bank_, *this); break;
        case kCommandDelete: edit_delete(state_, bank_, *this); break;
        case kCommandFlipHorizontal:
        case kControlFlipHorizontal: flip_horizontal(state_, bank_, *this); break;
        case kCommandFlipVertical:
        case kControlFlipVertical: flip_vertical(state_, bank_, *this); break;
        case kCommandAbout: show_about_box(); break;
        case kControlPrevSprite: step_sprite(-1); break;
        case kControlNextSprite: step_sprite(1); break;
        case kControlPickerButton: show_picker(); break;
        default: break;
    }
}

void CEditorDlg::open_rom_command() {
    const std::optional<std::string> path = choose_rom_path();
    if (!path) return;
    if (!may_drop_unsaved()) return;
    if (!open_rom(state_.rom_file, bank_, *path, *this)) return;
    saved_sprites_.remember_all(bank_);
    select_sprite(0);
    set_rom_controls_enabled(true);
    for (int id : kItemsEnabledByOpen) enable_command(id, true);
}

void CEditorDlg::close_rom_command() {
    if (!state_.rom_file.is_open()) return;
    if (!may_drop_unsaved()) return;
    close_rom(state_.rom_file);
    set_rom_controls_enabled(false);
    for (int id : kItemsGreyedByClose) enable_command(id, false);
    render_canvas(-1);
}

void CEditorDlg::set_rom_controls_enabled(bool enabled) {
    for (int id : kRomControls) control(id)->setEnabled(enabled);
}

void CEditorDlg::save_sprite_command() {
    if (!state_.rom_file.is_open()) return;
    const IoResult result = save_sprite(state_.rom_file, bank_, state_.current_sprite);
    if (!result) {
        show_message(save_failure_text(result.reason));
        return;
    }
    saved_sprites_.remember(bank_, state_.current_sprite);
}

bool CEditorDlg::save_all_command() {
    if (!state_.rom_file.is_open()) return false;
    const IoResult result = save_all(state_.rom_file, bank_);
    if (!result) {
        show_message(save_failure_text(result.reason));
        return false;
    }
    saved_sprites_.remember_all(bank_);
    return true;
}

bool CEditorDlg::may_drop_unsaved() {
    if (!state_.rom_file.is_open() || !saved_sprites_.any_unsaved(bank_)) return true;
    switch (ask_save_changes()) {
        case SaveAnswer::save: return save_all_command();
        case SaveAnswer::discard: return true;
        case SaveAnswer::cancel: return false;
    }
    return false;
}

void CEditorDlg::show_about_box() {
    CAboutDialog box;
    box.exec();
}

void CEditorDlg::show_picker() { picker_->show_picker(control(kControlPickerButton)); }

void CEditorDlg::send_shortcut(int id) {
    shortcut_consumed = 1;
    if (is_command_enabled(id)) run_command(id);
}

}  // namespace vornik
