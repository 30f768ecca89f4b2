#pragma once
// The group window's picture: a sprite group as the game shows it, direction by direction,
// each direction's two frames side by side with its walk (the two frames in turn) beside them,
// at the largest whole zoom that fits, colour 0 as a checkerboard.

#include <cstdint>
#include <span>
#include <vector>

#include "canvas/rgb_image.h"
#include "model/rect.h"
#include "rom/sprite_bank.h"

namespace vornik {

// One direction: its name's place above it, its frames and its walk. Pointers past the
// direction pairs (the ninth of a nine-pointer group) make a block of one frame and no walk.
struct GroupBlock {
    int direction = -1;  // pointer_role's, -1 past the pairs
    Rect label;
    std::vector<int> pointers;  // the group's pointer index of each frame
    std::vector<Rect> frames;
    Rect walk;  // empty without one
};

struct GroupLayout {
    int zoom = 0;
    int width = 0;  // the whole picture
    int height = 0;
    std::vector<GroupBlock> blocks;
};

inline constexpr int kGroupMinimumZoom = 2;
inline constexpr int kGroupMargin = 8;  // around the picture and between blocks
inline constexpr int kGroupFrameGap = 4;
// The checkerboard under colour 0: squares of this many picture pixels, from each frame's
// top-left corner.
inline constexpr int kCheckerSquare = 4;
inline constexpr std::uint32_t kCheckerLight = 0xFF989898u;  // darker than most sprites' light colours
inline constexpr std::uint32_t kCheckerDark = 0xFF747474u;

// The layout for a group of `pointer_count` frames of sprite_width x sprite_height pixels in
// a picture of width x height, labels `label_height` tall: the blocks in as many columns (1, 2
// or 4) as give the largest zoom (or, where none fits, overflow least), never below
// kGroupMinimumZoom.
GroupLayout lay_out_group(int pointer_count, int sprite_width, int sprite_height, int label_height, int width, int height);
// The smallest picture the group takes: kGroupMinimumZoom, in the arrangement that best fills
// a square.
GroupLayout least_group_layout(int pointer_count, int sprite_width, int sprite_height, int label_height);

// The pointer a walk shows in `walk_frame` (0 or 1).
inline int walk_pointer(const GroupBlock& block, int walk_frame) {
    return block.pointers[static_cast<std::size_t>(walk_frame) % block.pointers.size()];
}

// The pointer whose frame or walk lies under (x, y), or -1.
int pointer_at(const GroupLayout& layout, int x, int y, int walk_frame);

// What a frame of the picture shows now: the grid's bytes of each of its pixels as drawn, row
// by row (mirrored where the frame is), so that a change of the sprite redraws only the
// pixels it changed.
struct ShownFrame {
    static constexpr std::uint8_t kNotDrawn = 0xFF;
    int width = 0;
    std::vector<std::uint8_t> indices;
};

// Pixels left..right-1 of row `row` of a frame, as it shows them.
struct ChangedRun {
    int row;
    int left;
    int right;
};

// Brings `shown` up to the record's sprite area as a frame of width x height shows it,
// mirrored left to right when asked, and returns the runs that changed. The pixels are read
// from the record's grid when `from_grid` (a sprite being edited has one), else one by one
// without making it.
std::vector<ChangedRun> take_frame_changes(const SpriteRecord& record, bool mirrored, bool from_grid, int width, int height,
                                           ShownFrame& shown);

// Draws the runs of `shown`, `zoom` times magnified, at the top-left of `cell`, in `palette`,
// colour 0 as a checkerboard that starts at the cell's corner, so that frames that show the
// same look the same wherever they lie. Returns the
// picture's rectangles that changed: the runs, with those of rows that change alike merged.
std::vector<Rect> draw_frame_changes(RgbImage& picture, const Rect& cell, const ShownFrame& shown,
                                     std::span<const ChangedRun> runs, const Palette16& palette, int zoom);

// What to paint of a frame whose `parts` changed. Painting a rectangle costs about a stretch
// of memory for each of its rows, 16 pixels long, and `rectangle_cost` stretches more: parts
// are merged into the rectangle around them wherever that costs no more, and past `most`
// rectangles the one around them all is painted, as it is straight away for more than `most`
// times `most` parts.
std::vector<Rect> parts_to_paint(std::vector<Rect> parts, int rectangle_cost, std::size_t most);

// The area of `parts` as rectangles in bands from top to bottom: those of a band all as tall
// as it and sorted left to right, none touching the next. A region takes each such rectangle
// at its end, where it would merge others into all it holds.
std::vector<Rect> in_bands(std::span<const Rect> parts);

// Both, for one frame.
std::vector<Rect> draw_group_frame(RgbImage& picture, const Rect& cell, const SpriteRecord& record, const Palette16& palette,
                                   bool mirrored, int zoom, ShownFrame& shown, bool from_grid);

}  // namespace vornik
