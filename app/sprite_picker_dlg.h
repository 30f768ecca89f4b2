#pragma once
// The sprite picker: a small pop-up below the picker button that shows eight sprites at a
// time as thumbnails, pages through all of them with a spin along its bottom edge, and
// selects the sprite that is clicked. It is created hidden and shown by show_picker.

#include <QCursor>
#include <QDialog>
#include <QImage>
#include <array>
#include <optional>

#include "canvas/rgb_image.h"
#include "model/editor_state.h"
#include "model/sprite_document.h"

class QLabel;
class QLineEdit;

namespace vornik {

class SpinControl;
class ThumbnailFrame;

class CSpritePickerDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kSlotCount = 8;
    // Pages of the open image's sprites, the last one perhaps not full.
    int page_count() const;

    // Hidden, owned by `owner` (the main window) and shown in front of it. Reads the sprites
    // from `bank`; sets state.current_sprite when a thumbnail is clicked.
    CSpritePickerDlg(QWidget* owner, const SpriteDocument& document, EditorState& state);

    // Hangs the picker below `button`, their right edges in line, then shows and activates
    // it. A picker that is shown already only moves and keeps its page.
    void show_picker(const QWidget* button);

    // Draws the eight sprites of page p, each in its own palette on black, centred in its
    // frame, and writes their numbers under them. Only while the picker is shown.
    void render_page(int p);

    int page() const { return page_; }

    // The slot whose hit rectangle holds this client point, or -1; the gaps between the
    // rectangles belong to no slot.
    static int slot_at(int x, int y);

    // The controls, for the window's tests.
    QLineEdit* page_box() const { return page_box_; }
    SpinControl* page_spin() const { return page_spin_; }
    QImage thumbnail(int slot) const;
    QLabel* label(int slot) const { return labels_[static_cast<std::size_t>(slot)]; }

    // The picker's client area starts this far inside its frame.
    static constexpr int kFrameWidth = 3;

signals:
    // A thumbnail was clicked: the main window makes this sprite current.
    void sprite_chosen(int sprite);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void page_box_changed();
    void write_page_box(int n);

    const SpriteDocument& document_;
    const SpriteBank& bank_;  // the document's
    EditorState& state_;
    int page_ = 0;
    // Last mouse position over the picker, client pixels; a press is judged by it.
    int last_mouse_x_ = 0;
    int last_mouse_y_ = 0;
    std::optional<RgbImage> thumb_picture_;  // exists only while the picker is shown
    std::optional<QCursor> hand_cursor_;  // over a slot; made when first needed
    std::array<ThumbnailFrame*, kSlotCount> thumbnails_{};
    std::array<QLabel*, kSlotCount> labels_{};
    QLineEdit* page_box_;
    SpinControl* page_spin_;
};

}  // namespace vornik
