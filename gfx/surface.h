#pragma once
// A drawing surface of one byte per pixel with a current pen, brush and position, and the
// figures the editor's tools draw on it. Which pixels a figure covers follows fixed rules:
// a one-pixel line leaves out its end point, a box's right column and bottom row lie outside
// the figure, and a point outside the surface changes nothing.

#include <cstdint>
#include <vector>

namespace vornik {

// Always solid. Width 0 and 1 both give the one-pixel pen; negative widths count as 0.
struct Pen {
    int width = 1;
    std::uint8_t value = 0;
};

struct Brush {
    enum class Style { Solid, Hollow };

    Style style = Style::Hollow;
    std::uint8_t value = 0;

    static constexpr Brush solid(std::uint8_t value) { return {Style::Solid, value}; }
    static constexpr Brush hollow() { return {Style::Hollow, 0}; }
    bool is_hollow() const { return style == Style::Hollow; }
};

class Surface {
public:
    // What get_pixel reports for a point outside: no byte can hold it.
    static constexpr int kNoPixel = -1;
    // Coordinates and pen widths beyond this are clamped to it, which keeps every figure's
    // arithmetic exact in 64 bits; no surface we draw on comes near it.
    static constexpr int kCoordinateLimit = 8192;

    Surface(int width, int height, std::uint8_t value = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    int get_pixel(int x, int y) const;
    void set_pixel(int x, int y, std::uint8_t value);
    void fill(std::uint8_t value);
    // Row y's bytes, width() of them; y must lie on the surface.
    const std::uint8_t* row(int y) const { return &pixels_[static_cast<std::size_t>(y * width_)]; }
    std::uint8_t* row(int y) { return &pixels_[static_cast<std::size_t>(y * width_)]; }

    // The pen and brush stay in effect for every later figure until replaced.
    void select_pen(Pen pen);
    void select_brush(Brush brush) { brush_ = brush; }
    const Pen& pen() const { return pen_; }
    const Brush& brush() const { return brush_; }

    void move_to(int x, int y);
    // Strokes from the current position to (x, y) with the pen and moves there. A one-pixel
    // pen leaves out (x, y); a wider pen paints a band of its width with round ends.
    void line_to(int x, int y);

    // The box's corners come in either order; its right column and bottom row are outside.
    // The outline is stroked with the pen, centred on the figure's edge (a width that cannot
    // centre exactly puts its extra pixel inside); the brush fills the inside.
    void rectangle(int left, int top, int right, int bottom);
    void ellipse(int left, int top, int right, int bottom);
    // Corners rounded by an ellipse of the given size; a size of 0 or 1 leaves them square.
    void round_rect(int left, int top, int right, int bottom, int corner_width, int corner_height);

    // Fills, with the brush, the 4-connected region of pixels holding exactly `value` that
    // contains (x, y). Nothing happens when (x, y) is outside or does not hold `value`.
    void ext_flood_fill(int x, int y, int value);

private:
    // Offsets from the figure's centre, doubled, of the outline pixels on one row: the
    // nearest and the farthest; farthest < 0 when the figure has no pixel on the row.
    struct RowSpan {
        int nearest;
        int farthest;
    };

    // Inclusive run of one row, clipped to the surface.
    void fill_span(int y, int x0, int x1, std::uint8_t value);
    void draw_figure(int left, int top, int right, int bottom, int corner_width, int corner_height);
    void trace_figure(int center_y2, int width, int height, int corner_width, int corner_height,
                      std::vector<RowSpan>& rows) const;

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    Pen pen_;
    Brush brush_;
    int x_ = 0;
    int y_ = 0;
    // Scratch for figures and fills, sized once so that drawing never allocates.
    std::vector<RowSpan> outer_rows_;
    std::vector<RowSpan> inner_rows_;
    std::vector<std::int32_t> fill_stack_;
};

}  // namespace vornik
