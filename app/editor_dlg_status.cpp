// The caption and the status line: which image is open and whether it has unsaved changes,
// the current sprite, the pixel under the pointer, and what a save wrote.

#include <QLabel>
#include <QStatusBar>

#include "app/editor_dlg.h"
#include "canvas/canvas_mapping.h"

namespace vornik {

namespace {

constexpr int kSaveNoticeMs = 5000;

}  // namespace

void CEditorDlg::create_status_line() {
    status_line_ = new QStatusBar(this);
    status_line_->setSizeGripEnabled(false);  // the window keeps its size
    pointer_status_ = new QLabel(status_line_);
    // As wide as its longest text, so that the sprite's part does not move with the pointer.
    pointer_status_->setMinimumWidth(
        pointer_status_->fontMetrics().horizontalAdvance(QStringLiteral("Pixel 63, 79: colour 15")));
    sprite_status_ = new QLabel(status_line_);
    const int gap = pointer_status_->fontMetrics().averageCharWidth();
    sprite_status_->setContentsMargins(2 * gap, 0, gap, 0);
    status_line_->addPermanentWidget(pointer_status_);
    status_line_->addPermanentWidget(sprite_status_);
}

QString CEditorDlg::sprite_status() const { return sprite_status_->text(); }

QString CEditorDlg::pointer_status() const { return pointer_status_->text(); }

void CEditorDlg::document_changed() {
    unsaved_elsewhere_ = false;
    for (int i = 0; i <= last_sprite() && !unsaved_elsewhere_; ++i) {
        unsaved_elsewhere_ = i != state_.current_sprite && document_.sprite_has_unsaved_changes(i);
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
    if (text != pointer_status_->text()) pointer_status_->setText(text);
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
