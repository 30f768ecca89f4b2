#pragma once
// The two-pixel sunken edge of a classic 3-D control, drawn along the inside of a rectangle:
// the canvas panel's and the colour swatches'. Right and bottom are exclusive.

#include "canvas/rgb_image.h"

namespace vornik {

void draw_sunken_edge(RgbImage& image, int left, int top, int right, int bottom);

}  // namespace vornik
