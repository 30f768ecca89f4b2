#pragma once
// Placing a top-level window by the frame the window manager will put around it, asked for
// before the window is first shown, so that it never moves in front of the user.

class QWidget;

namespace vornik {

// Asks the window manager, where it names frames ahead, for the frame it will put around
// `window`, which this makes but does not show. Asked early, the answer is there by the time
// the window is ready to be placed.
void ask_for_frame(QWidget& window);

// Moves `window`, not yet shown, so that it lies in the middle of its screen's available
// area together with its frame. Where the window manager does not name the frame ahead of
// showing the window, or the window system lets no program place its windows, Qt's own
// placement stays.
void centre_with_frame(QWidget& window);

}  // namespace vornik
