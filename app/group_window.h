#pragma once
// The group window: beside the main window, the current sprite's group as the game shows it,
// each direction's frames and its walk, following every edit of their sprites at the next
// paint. A click on a frame makes its sprite current. The window keeps its place and size in
// the user's configuration.

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "canvas/group_view.h"
#include "model/sprite_document.h"

class QLabel;
class QTimer;
class QToolButton;

namespace vornik {

class GroupView;

class GroupWindow : public QWidget {
    Q_OBJECT

public:
    // The walk shows each frame this long.
    static constexpr int kWalkStepMs = 250;

    // Hidden, owned by the main window `owner` and kept in front of it.
    GroupWindow(QWidget* owner, const SpriteDocument& document);
    ~GroupWindow() override;

    // Shows group `group` of the open image's table, or none (-1): no table, no group, or no
    // image open. The same group again is drawn anew, as after an open.
    void show_group(int group);
    int group() const { return group_; }
    // The pixels of `sprite` changed: what changed in the frames that show it is drawn now
    // and painted at the next paint.
    void sprite_changed(int sprite);

    // The walk: going (the default) or stopped; a step shows the other frame.
    void set_walking(bool walking);
    bool walking() const;
    void step_walk();
    int walk_frame() const { return walk_frame_; }

    // For the tests: the layout, and the picture the view paints (window pixels of the view).
    const GroupLayout& layout() const { return layout_; }
    QWidget* view() const;
    QImage picture() const;
    QString heading() const;

signals:
    // A frame was clicked: the main window makes this sprite current.
    void sprite_chosen(int sprite);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class GroupView;
    // What the frames of one sprite shown the same way round show, magnified as a frame's
    // cell: every frame and walk that shows it is painted from it.
    struct Look {
        int sprite;
        bool mirrored;
        ShownFrame shown;
        RgbImage image;
    };
    // A frame or a walk of the layout.
    struct Cell {
        Rect rect;
        const GroupBlock* block;
        int frame;  // in block->pointers, -1 for the walk
        std::size_t look = 0;
    };

    // The view's paint: the looks are drawn anew when they have to be.
    void compose();
    // Puts the view's pixels in `part`, which lies on the view, at `pixels`, where the view's
    // top-left pixel lies `offset` on and each row `stride` bytes after the one above.
    void put_part(uchar* pixels, std::ptrdiff_t stride, QPoint offset, const QRect& part) const;
    void lay_out();
    void view_pressed(const QPoint& at);
    void keep_place();
    void update_timer();
    const SpriteGroup* shown_group() const;
    const GroupPointer& pointer_of(const Cell& cell) const;
    std::size_t look_of(const Cell& cell) const;
    // Asks for the paint of all the parts at once, which the window system takes more cheaply
    // than each alone.
    void ask_paint_of(const std::vector<Rect>& parts);

    const SpriteDocument& document_;
    int group_ = -1;
    Palette16 palette_{};
    GroupLayout layout_;
    int walk_frame_ = 0;
    std::vector<Cell> cells_;
    std::vector<Look> looks_;  // only while shown
    std::uint32_t background_ = 0;
    QSize composed_;  // the view's size the looks were drawn for; empty while they are not drawn
    bool all_dirty_ = true;
    bool place_restored_ = false;

    QLabel* heading_;
    QToolButton* walk_button_;
    QToolButton* step_button_;
    GroupView* view_;
    QTimer* timer_;
};

}  // namespace vornik
