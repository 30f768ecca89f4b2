// The game's sprite groups in the main window: the line that tells where the current sprite
// appears, the group window, and going from group to group.

#include <QLabel>
#include <algorithm>

#include "app/editor_dlg.h"
#include "app/group_window.h"
#include "model/command_ids.h"
#include "rom/group_texts.h"

namespace vornik {

QString CEditorDlg::sprite_place() const { return place_line_->text().trimmed(); }

void CEditorDlg::toggle_group_window() {
    // Made when first asked for, not with the window; it lives and dies with the main window.
    if (group_window_ == nullptr) {
        group_window_ = new GroupWindow(this, document_);
        connect(group_window_, &GroupWindow::sprite_chosen, this, [this](int sprite) { select_sprite(sprite); });
        group_window_->show_group(current_group_);
    }
    if (group_window_->isVisible()) {
        group_window_->hide();
        return;
    }
    group_window_->show();
    group_window_->raise();
}

void CEditorDlg::step_group(int delta) {
    const SpriteList& list = document_.sprite_list();
    if (!document_.is_open() || !list.table) return;
    const int last = static_cast<int>(list.table->groups.size()) - 1;
    // From a sprite no group uses, the first group is the next.
    const int group = current_group_ < 0 ? (delta > 0 ? 0 : -1) : std::clamp(current_group_ + delta, 0, last);
    if (group < 0 || group == current_group_) return;
    current_group_ = group;
    const SpriteGroup& chosen = list.table->groups[static_cast<std::size_t>(group)];
    select_sprite(list.table->pointers_of(chosen).front().sprite);
}

void CEditorDlg::show_sprite_place() {
    const SpriteList& list = document_.sprite_list();
    const bool table = document_.is_open() && list.table;
    const int sprite = state_.current_sprite;
    QString text;
    if (!table) {
        current_group_ = -1;
        if (document_.is_open()) text = QString::fromStdString(sprite_place_text(list, sprite, -1));
    } else {
        const std::vector<SpriteUse> uses = ordered_uses(*list.table, sprite, current_group_);
        current_group_ = uses.empty() ? -1 : uses.front().group;
        text = QString::fromStdString(sprite_place_text(*list.table, uses));
    }
    // A line with a space keeps its height while no image is open.
    place_line_->setText(text.isEmpty() ? QStringLiteral(" ") : text);
    if (group_window_ != nullptr) group_window_->show_group(current_group_);
    const int groups = table ? static_cast<int>(list.table->groups.size()) : 0;
    enable_command(kCommandPreviousGroup, table && current_group_ > 0);
    enable_command(kCommandNextGroup, table && current_group_ < groups - 1);
}

}  // namespace vornik
