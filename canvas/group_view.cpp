#include "canvas/group_view.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "rom/group_texts.h"

namespace vornik {

namespace {

// The blocks of a group, before they are placed.
std::vector<GroupBlock> group_blocks(int pointer_count) {
    std::vector<GroupBlock> blocks;
    for (int k = 0; k < pointer_count; ++k) {
        const PointerRole role = pointer_role(pointer_count, k);
        if (role.direction >= 0 && role.frame == 1) {
            blocks.back().pointers.push_back(k);
            continue;
        }
        GroupBlock block;
        block.direction = role.direction;
        block.pointers.push_back(k);
        blocks.push_back(block);
    }
    return blocks;
}

// A block is two frames and the walk wide, with a gap between the frames and twice that
// before the walk.
constexpr int kBlockFrames = 3;
constexpr int kBlockGaps = 3 * kGroupFrameGap;

struct Shape {
    int pointer_count;
    int sprite_width;
    int sprite_height;
    int label_height;
};

// How many times magnified the frames in `columns` columns would fill width x height, in
// fractions: the arrangement with the most is the one that fits best, or overflows least.
double fit(const Shape& shape, int columns, int rows, int width, int height) {
    const int fixed_width = columns * kBlockGaps + (columns + 1) * kGroupMargin;
    const int fixed_height = rows * shape.label_height + (rows + 1) * kGroupMargin;
    return std::min(static_cast<double>(width - fixed_width) / (columns * kBlockFrames * shape.sprite_width),
                    static_cast<double>(height - fixed_height) / (rows * shape.sprite_height));
}

GroupLayout place_blocks(const Shape& shape, std::vector<GroupBlock> blocks, int columns, int zoom) {
    GroupLayout layout;
    layout.blocks = std::move(blocks);
    const int count = static_cast<int>(layout.blocks.size());
    const int rows = (count + columns - 1) / columns;
    const int frame_width = shape.sprite_width * zoom;
    const int frame_height = shape.sprite_height * zoom;
    const int block_width = kBlockFrames * frame_width + kBlockGaps;
    const int block_height = shape.label_height + frame_height;
    layout.zoom = zoom;
    layout.width = columns * block_width + (columns + 1) * kGroupMargin;
    layout.height = rows * block_height + (rows + 1) * kGroupMargin;
    for (int i = 0; i < count; ++i) {
        GroupBlock& block = layout.blocks[static_cast<std::size_t>(i)];
        const int left = kGroupMargin + (i % columns) * (block_width + kGroupMargin);
        const int top = kGroupMargin + (i / columns) * (block_height + kGroupMargin);
        block.label = {left, top, left + block_width, top + shape.label_height};
        const int frames_top = top + shape.label_height;
        for (std::size_t f = 0; f < block.pointers.size(); ++f) {
            const int x = left + static_cast<int>(f) * (frame_width + kGroupFrameGap);
            block.frames.push_back({x, frames_top, x + frame_width, frames_top + frame_height});
        }
        if (block.pointers.size() == 2) {
            const int x = left + 2 * (frame_width + kGroupFrameGap) + kGroupFrameGap;
            block.walk = {x, frames_top, x + frame_width, frames_top + frame_height};
        }
    }
    return layout;
}

GroupLayout lay_out(const Shape& shape, int width, int height, int fixed_zoom) {
    std::vector<GroupBlock> blocks = group_blocks(shape.pointer_count);
    if (blocks.empty() || shape.sprite_width <= 0 || shape.sprite_height <= 0) return {};
    const int count = static_cast<int>(blocks.size());
    int best_columns = 1;
    double best_fit = 0;
    for (const int columns : {1, 2, 4}) {
        if (columns > 1 && columns > count) break;
        const double f = fit(shape, columns, (count + columns - 1) / columns, width, height);
        if (columns == 1 || f > best_fit) {
            best_columns = columns;
            best_fit = f;
        }
    }
    const int zoom = fixed_zoom > 0 ? fixed_zoom : std::max(kGroupMinimumZoom, static_cast<int>(best_fit));
    return place_blocks(shape, std::move(blocks), best_columns, zoom);
}

}  // namespace

GroupLayout lay_out_group(int pointer_count, int sprite_width, int sprite_height, int label_height, int width, int height) {
    return lay_out({pointer_count, sprite_width, sprite_height, label_height}, width, height, 0);
}

GroupLayout least_group_layout(int pointer_count, int sprite_width, int sprite_height, int label_height) {
    // The arrangement that best fills a square, at the least zoom.
    constexpr int kSquare = 4096;
    return lay_out({pointer_count, sprite_width, sprite_height, label_height}, kSquare, kSquare, kGroupMinimumZoom);
}

int pointer_at(const GroupLayout& layout, int x, int y, int walk_frame) {
    for (const GroupBlock& block : layout.blocks) {
        for (std::size_t f = 0; f < block.frames.size(); ++f) {
            if (block.frames[f].contains(x, y)) return block.pointers[f];
        }
        if (block.walk.contains(x, y)) return walk_pointer(block, walk_frame);
    }
    return -1;
}

std::vector<Rect> draw_group_frame(RgbImage& picture, const Rect& cell, const SpriteRecord& record, const Palette16& palette,
                                   bool mirrored, int zoom, ShownFrame& shown, bool from_grid) {
    const int width = std::min({record.width(), cell.width() / zoom, PixelGrid::kWidth});
    const int height = std::min({record.height(), cell.height() / zoom, PixelGrid::kHeight});
    shown.indices.resize(static_cast<std::size_t>(width * height), ShownFrame::kNotDrawn);
    std::array<std::uint32_t, 16> colors{};
    for (int k = 1; k < 16; ++k) colors[static_cast<std::size_t>(k)] = screen_pixel(palette.color(k));
    const PixelTarget target = picture.target();
    const PixelGrid* grid = from_grid ? &record.pixels() : nullptr;
    const auto draw_pixel = [&](int x, int y, int index) {
        const int px = cell.left + x * zoom;
        if (px < 0 || px + zoom > target.width) return;
        for (int py = cell.top + y * zoom; py < cell.top + (y + 1) * zoom; ++py) {
            if (py < 0 || py >= target.height) continue;
            std::uint32_t* row = target.pixels + static_cast<std::ptrdiff_t>(py) * target.stride;
            if (index != 0) {
                std::fill_n(row + px, zoom, colors[static_cast<std::size_t>(index)]);
                continue;
            }
            for (int sx = px; sx < px + zoom; ++sx) {
                row[sx] = (sx / kCheckerSquare + py / kCheckerSquare) % 2 == 0 ? kCheckerLight : kCheckerDark;
            }
        }
    };
    std::vector<Rect> changed;
    // The rectangles of the rows above still open for growing: those whose runs this row has too.
    std::vector<std::size_t> open, still_open;
    std::array<std::uint8_t, PixelGrid::kWidth> gathered{};
    for (int y = 0; y < height; ++y) {
        // The row as the frame shows it, from left to right.
        const std::uint8_t* now = gathered.data();
        if (grid != nullptr && !mirrored) {
            now = &grid->bytes[static_cast<std::size_t>(y * PixelGrid::kWidth)];
        } else {
            for (int x = 0; x < width; ++x) {
                const int from = mirrored ? width - 1 - x : x;
                gathered[static_cast<std::size_t>(x)] = grid != nullptr ? grid->at(from, y) : record.pixel(from, y);
            }
        }
        std::uint8_t* was = &shown.indices[static_cast<std::size_t>(y * width)];
        still_open.clear();
        if (std::memcmp(now, was, static_cast<std::size_t>(width)) == 0) {
            std::swap(open, still_open);
            continue;
        }
        for (int x = 0; x < width;) {
            // Eight pixels at a time past what is unchanged.
            if (x % 8 == 0 && x + 8 <= width && std::memcmp(now + x, was + x, 8) == 0) {
                x += 8;
                continue;
            }
            if (now[x] == was[x]) {
                ++x;
                continue;
            }
            const int run_start = x;
            for (; x < width && now[x] != was[x]; ++x) {
                was[x] = now[x];
                draw_pixel(x, y, now[x] & 0x0F);
            }
            const Rect run{cell.left + run_start * zoom, cell.top + y * zoom, cell.left + x * zoom, cell.top + (y + 1) * zoom};
            const auto grows = std::find_if(open.begin(), open.end(), [&](std::size_t k) {
                const Rect& r = changed[k];
                return r.left == run.left && r.right == run.right && r.bottom == run.top;
            });
            if (grows != open.end()) {
                changed[*grows].bottom = run.bottom;
                still_open.push_back(*grows);
            } else {
                still_open.push_back(changed.size());
                changed.push_back(run);
            }
        }
        std::swap(open, still_open);
    }
    return changed;
}

}  // namespace vornik
