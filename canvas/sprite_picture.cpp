#include "canvas/sprite_picture.h"

namespace vornik {

void compose_sprite_picture(RgbImage& picture, const SpriteRecord* record) {
    picture.fill_rect(0, 0, picture.width(), picture.height(), screen_pixel(0x000000));
    if (record == nullptr) return;
    const int w = record->width();
    const int h = record->height();
    const int left = picture.width() / 2 - w / 2;
    const int top = picture.height() / 2 - h / 2;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int index = record->pixel(x, y) & 0x0F;
            picture.set_pixel(left + x, top + y, screen_pixel(record->palette.color(index)));
        }
    }
}

}  // namespace vornik
