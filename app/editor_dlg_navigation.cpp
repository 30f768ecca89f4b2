// Making a sprite current: select_sprite, the "<" and ">" buttons, the sprite number box,
// and the palette that comes with each sprite.

#include <QLineEdit>
#include <algorithm>

#include "app/accessible_name.h"
#include "app/color_swatch.h"
#include "app/dialog_int.h"
#include "app/editor_dlg.h"
#include "canvas/current_sprite.h"
#include "canvas/drawing_color.h"

namespace vornik {

void CEditorDlg::select_sprite(int n) {
    vornik::select_sprite(canvas_, n);
    if (sprite_edit_sync_) {
        sprite_edit_sync_ = false;
        // Setting the same text again still lays it out anew.
        if (const QString number = QString::number(n); sprite_number_->text() != number) sprite_number_->setText(number);
        sprite_edit_sync_ = true;
    }
    show_palette();
    set_name(*preview_, QStringLiteral("Preview of sprite %1").arg(n));
    show_sprite_place();
    document_changed();
}

void CEditorDlg::step_sprite(int delta) {
    // Both ends select the same sprite again.
    select_sprite(std::clamp(state_.current_sprite + delta, 0, last_sprite()));
}

void CEditorDlg::sprite_number_changed() {
    if (!sprite_edit_sync_) return;
    const int value = read_dialog_int(sprite_number_->text());
    sprite_edit_sync_ = false;
    if (value < 0) {
        select_sprite(0);
        sprite_edit_sync_ = true;
        return;
    }
    int sprite = value;
    if (sprite > last_sprite()) {
        // The box then shows the last number instead of the one typed.
        sprite_edit_sync_ = true;
        sprite = last_sprite();
    }
    select_sprite(sprite);
    sprite_edit_sync_ = true;
}

int CEditorDlg::last_sprite() const { return static_cast<int>(document_.bank().size()) - 1; }

void CEditorDlg::show_palette() {
    const Palette16& palette = state_.current_palette;
    for (std::size_t i = 0; i < swatches_.size(); ++i) {
        // Many sprites share a palette: a swatch that keeps its colour keeps its name.
        CColorSwatch& swatch = *swatches_[i];
        if (swatch.set_color(36, 15, palette.red[i], palette.green[i], palette.blue[i], 2) || swatch.accessibleName().isEmpty()) {
            set_name(swatch, QStringLiteral("Colour %1: ").arg(i) + colour_name(swatch.shown_rgb()));
        }
    }
}

void CEditorDlg::set_drawing_color(int index, int which) {
    vornik::set_drawing_color(state_, *this, index, which);
}

}  // namespace vornik
