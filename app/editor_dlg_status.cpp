// The caption and the status line: which image is open and whether it has unsaved changes,
// the current sprite, the pixel under the pointer, and what a save wrote.

#include <QLabel>
#include <QStatusBar>

#include "app/editor_dlg.h"
#include "app/pointer_status.h"
#include "canvas/canvas_mapping.h"

namespace vornik {

namespace {

constexpr int kSaveNoticeMs = 5000;

}  // namespace

void CEditorDlg::create_status_line() {
    status_line_ = new QStatusBar(this);
    status_line_->setSizeGripEnabled(false);  // the window keeps its size
    pointer_status_ = new PointerStatus(status_line_);
    sprite_status_ = new QLabel(status_line_);
    const int gap = pointer_status_->fontMetrics().averageCharWidth();
    sprite_status_->setContentsMargins(2 * gap, 0, gap, 0);
    status_line_->addPermanentWidget(pointer_status_);
    status_line_->addPermanentWidget(sprite_status_);
    place_line_ = new QLabel(QStringLiteral(" "), this);
    place_line_->setContentsMargins(gap, 0, gap, 0);
    place_line_->setAccessibleName(QStringLiteral("Where the sprite appears in the game"));
}

QString CEditorDlg::sprite_status() const { return sprite_status_->text(); }

QString CEditorDlg::pointer_status() const { return pointer_status_->text(); }

void CEditorDlg::document_changed() {
    // Only a sprite an edit marked can differ from the file, and most are not marked.
    unsaved_elsewhere_ = false;
    const int count = static_cast<int>(bank_.size());
    for (int i = 0; i < count && !unsaved_elsewhere_; ++i) {
        unsaved_elsewhere_ = bank_[static_cast<std::size_t>(i)].edited && i != state_.current_sprite &&
                             document_.sprite_has_unsaved_changes(i);
    }
    QString sprite;
    if (document_.is_open()) {
        const SpriteRecord& record = current_record(state_, bank_);
        sprite = QStringLiteral("Sprite %1 of %2, %3 x %4")
                     .arg(state_.current_sprite)
                     .arg(bank_.size())
                     .arg(record.width())
                     .arg(record.height());
    }
    sprite_status_->setText(sprite);
    pixels_changed();
}

void CEditorDlg::pixels_changed() {
    // While a button is held, the mouse handling shows the pointer, and the caption waits for
    // the release: telling unsaved changes encodes the sprite, which each step of a drag would
    // pay for.
    if (state_.left_drag || state_.right_drag) return;
    show_caption();
    show_pointer(pointer_);
}

void CEditorDlg::show_caption() {
    QString caption = QStringLiteral("Vornik");
    if (document_.is_open()) {
        const bool unsaved = unsaved_elsewhere_ || document_.sprite_has_unsaved_changes(state_.current_sprite);
        caption = (unsaved ? QStringLiteral("*") : QString()) + file_name_ + QStringLiteral(" - ") + caption;
    }
    if (caption != windowTitle()) setWindowTitle(caption);
}

void CEditorDlg::show_pointer(std::optional<QPoint> at) {
    pointer_ = at;
    QString text;
    if (at && document_.is_open() && at->x() >= kCanvasOrigin && at->y() >= kCanvasOrigin) {
        const SpriteRecord& record = current_record(state_, bank_);
        const SpritePoint pixel = sprite_point(at->x(), at->y());
        if (pixel.column < record.width() && pixel.row < record.height()) {
            text = QStringLiteral("Pixel %1, %2: colour %3")
                       .arg(pixel.column)
                       .arg(pixel.row)
                       .arg(int{record.pixels().at(pixel.column, pixel.row)});
        }
    }
    pointer_status_->set_text(text);
}

void CEditorDlg::tell_sprite_saved(int sprite, bool changed) {
    status_line_->showMessage(changed ? QStringLiteral("Sprite %1 saved").arg(sprite)
                                      : QStringLiteral("Sprite %1 had no changes to save").arg(sprite),
                              kSaveNoticeMs);
}

void CEditorDlg::tell_sprites_saved(int changed) {
    QString text = QStringLiteral("No sprite had changes to save");
    if (changed == 1) text = QStringLiteral("1 sprite saved");
    if (changed > 1) text = QStringLiteral("%1 sprites saved").arg(changed);
    status_line_->showMessage(text, kSaveNoticeMs);
}

}  // namespace vornik
