/*
 * Arranges a sprite group's frames into blocks and keeps their magnified picture current by
 * redrawing the pixels whose bytes changed. The layout functions pair the pointers, choose columns
 * and zoom, and give the rectangles that pointer_at searches. For drawing, take_frame_changes
 * compares a record with the caller's ShownFrame, updates it and returns runs, which
 * draw_frame_changes turns into screen pixels and changed rectangles. As the ShownFrame is up to
 * date by then, the runs have to be drawn, or the picture stays behind. parts_to_paint and
 * in_bands work on rectangles alone.
 */
#include "canvas/group_view.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "rom/group_texts.h"

namespace vornik {

namespace {

// The blocks of a group, before they are placed.
std::vector<GroupBlock> group_blocks(int pointer_count) {
    std::vector<GroupBlock> blocks;
    for (int k = 0; k < pointer_count; ++k) {
        const PointerRole role = pointer_role(pointer_count, k);
        // Relies on a pair's frame 1 coming after its frame 0: it joins the last block made, and
        // back() needs one to exist. A pointer without a direction gets its own block.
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
// One gap between the frames and two before the walk: 3 * 4 = 12 picture pixels, not magnified by
// the zoom.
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
    // Gaps, labels and margins do not grow with the zoom, so they come off first. Where they
    // exceed the picture the result is negative, which still ranks the arrangements.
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
            // With frames 64 wide, the second starts 68 from the left and the walk at 2 * 68 + 4 =
            // 140, ending at 204, the block's width of 3 * 64 + 12.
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
        // One column is taken whatever its fit, which may be negative; after that a tie keeps
        // fewer columns. Four blocks of 32 x 32 sprites with labels 16 tall in 800 x 600 fit 3.88
        // times in one column, 3.92 in two and 1.85 in four: two columns, zoom 3.
        if (columns == 1 || f > best_fit) {
            best_columns = columns;
            best_fit = f;
        }
    }
    // The fraction is dropped so that the frames do not overflow. A fixed zoom leaves the choice
    // of columns as it is.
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
        // The walk answers with the pointer it is showing, so walk_frame has to be the one on
        // screen.
        if (block.walk.contains(x, y)) return walk_pointer(block, walk_frame);
    }
    return -1;
}

namespace {

std::uint64_t word_at(const std::uint8_t* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// The first `width` bytes of `row` from right to left, eight at a time where they can be.
void reverse_row(const std::uint8_t* row, int width, std::uint8_t* reversed) {
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        // Taken from the row's right end; the byte swap reverses the eight bytes in memory. For
        // width 20 the steps read bytes 12..19 and 4..11, and the loop below takes 3 down to 0.
        const std::uint64_t word = __builtin_bswap64(word_at(row + width - x - 8));
        std::memcpy(reversed + x, &word, sizeof word);
    }
    for (; x < width; ++x) reversed[x] = row[width - 1 - x];
}

}  // namespace

std::vector<ChangedRun> take_frame_changes(const SpriteRecord& record, bool mirrored, bool from_grid, int width, int height,
                                           ShownFrame& shown) {
    // `gathered` holds no more than kWidth bytes, and a mirrored frame is turned about this
    // clamped width.
    width = std::min({width, record.width(), PixelGrid::kWidth});
    height = std::min({height, record.height(), PixelGrid::kHeight});
    shown.width = width;
    // Keeps what is there and marks just the added places as not drawn. Rows are found at y *
    // width, so a ShownFrame filled at another width does not line up and has to be emptied first.
    shown.indices.resize(static_cast<std::size_t>(width * height), ShownFrame::kNotDrawn);
    const PixelGrid* grid = from_grid ? &record.pixels() : nullptr;
    std::vector<ChangedRun> runs;
    std::array<std::uint8_t, PixelGrid::kWidth> gathered{};
    for (int y = 0; y < height; ++y) {
        // The row as the frame shows it, from left to right.
        const std::uint8_t* now = gathered.data();
        const std::uint8_t* grid_row = grid != nullptr ? &grid->bytes[static_cast<std::size_t>(y * PixelGrid::kWidth)] : nullptr;
        if (grid_row != nullptr && !mirrored) {
            now = grid_row;
        } else if (grid_row != nullptr) {
            reverse_row(grid_row, width, gathered.data());
        } else {
            for (int x = 0; x < width; ++x) gathered[static_cast<std::size_t>(x)] = record.pixel(mirrored ? width - 1 - x : x, y);
        }
        std::uint8_t* was = &shown.indices[static_cast<std::size_t>(y * width)];
        if (std::memcmp(now, was, static_cast<std::size_t>(width)) == 0) continue;
        for (int x = 0; x < width;) {
            // Eight pixels at a time past what is unchanged, then one at a time.
            while (x + 8 <= width && word_at(now + x) == word_at(was + x)) x += 8;
            while (x < width && now[x] == was[x]) ++x;
            if (x == width) break;
            const int start = x;
            // Stores the new bytes as it goes, for the next call to compare with. With 1 1 1 1 1
            // shown and 1 1 2 2 1 now, the run has left 2 and right 4.
            for (; x < width && now[x] != was[x]; ++x) was[x] = now[x];
            runs.push_back({y, start, x});
        }
    }
    return runs;
}

std::vector<Rect> draw_frame_changes(RgbImage& picture, const Rect& cell, const ShownFrame& shown,
                                     std::span<const ChangedRun> runs, const Palette16& palette, int zoom) {
    std::array<std::uint32_t, 16> colors{};
    for (int k = 1; k < 16; ++k) colors[static_cast<std::size_t>(k)] = screen_pixel(palette.color(k));
    const PixelTarget target = picture.target();
    // The checkerboard's two kinds of rows, as wide as the frame.
    std::array<std::vector<std::uint32_t>, 2> checker;
    for (int parity = 0; parity < 2; ++parity) {
        checker[static_cast<std::size_t>(parity)].resize(static_cast<std::size_t>(shown.width * zoom));
        for (int sx = 0; sx < shown.width * zoom; ++sx) {
            checker[static_cast<std::size_t>(parity)][static_cast<std::size_t>(sx)] =
                (sx / kCheckerSquare + parity) % 2 == 0 ? kCheckerLight : kCheckerDark;
        }
    }
    std::vector<Rect> changed;
    // The rectangles still open for growing: those the last row's runs made or grew.
    std::vector<std::size_t> open, still_open;
    int open_row = -1;
    for (const ChangedRun& run : runs) {
        if (run.row != open_row) {
            // Only a rectangle the row just above grew may grow on.
            if (run.row != open_row + 1) still_open.clear();
            // Runs have to come in row order: `open` now holds the last row's rectangles, while
            // `still_open` collects this row's.
            std::swap(open, still_open);
            still_open.clear();
            open_row = run.row;
        }
        const int top = cell.top + run.row * zoom;
        const Rect part{cell.left + run.left * zoom, top, cell.left + run.right * zoom, top + zoom};
        // These writes bypass the picture's clip, so a run that reaches over the edge is left out
        // whole, not cut. Its rectangle is still returned.
        if (part.left >= 0 && part.right <= target.width && part.top >= 0 && part.bottom <= target.height) {
            // One row of the picture made, and copied to the rows below it as long as the
            // checkerboard's squares do not change.
            std::uint32_t* first = target.pixels + static_cast<std::ptrdiff_t>(top) * target.stride + part.left;
            int made_band = -1;
            for (int py = top; py < top + zoom; ++py) {
                std::uint32_t* row = target.pixels + static_cast<std::ptrdiff_t>(py) * target.stride + part.left;
                // Counted from the cell's top. At zoom 6, sprite row 1 covers rows 6 to 11 of the
                // cell: 6 is made and copied to 7, then 8, where band 2 starts, is made and copied
                // to 9, 10 and 11.
                const int band = (py - cell.top) / kCheckerSquare;
                if (band == made_band) {
                    std::memcpy(row, first, static_cast<std::size_t>(part.width()) * sizeof(std::uint32_t));
                    continue;
                }
                made_band = band;
                first = row;
                const std::uint32_t* squares = checker[static_cast<std::size_t>(band % 2)].data();
                const std::uint8_t* indices = &shown.indices[static_cast<std::size_t>(run.row * shown.width)];
                for (int x = run.left; x < run.right; ++x) {
                    const int index = indices[x] & 0x0F;
                    std::uint32_t* at = row + (x - run.left) * zoom;
                    if (index != 0) {
                        std::fill_n(at, zoom, colors[static_cast<std::size_t>(index)]);
                    } else {
                        // Offset by x, not by the place in the run, so that a part redrawn alone
                        // continues the squares around it.
                        std::copy_n(squares + x * zoom, zoom, at);
                    }
                }
            }
        }
        // At zoom 2 in a cell at (0, 0), runs 3..7 of rows 5 and 6 become one rectangle from (6,
        // 10) to (14, 14). Indices are kept because push_back may move the rectangles.
        const auto grows = std::find_if(open.begin(), open.end(), [&](std::size_t k) {
            const Rect& r = changed[k];
            return r.left == part.left && r.right == part.right && r.bottom == part.top;
        });
        if (grows != open.end()) {
            changed[*grows].bottom = part.bottom;
            still_open.push_back(*grows);
        } else {
            still_open.push_back(changed.size());
            changed.push_back(part);
        }
    }
    return changed;
}

std::vector<Rect> parts_to_paint(std::vector<Rect> parts, int rectangle_cost, std::size_t most) {
    std::erase_if(parts, [](const Rect& r) { return r.empty(); });
    const auto stretches = [](const Rect& r) { return static_cast<long>(r.height()) * ((r.width() + 15) / 16); };
    // Each pair is weighed, which many parts, such as a new sprite leaves, are not worth.
    for (bool merged = parts.size() <= most * most; merged;) {
        // Another pass follows a merge, since the grown rectangle may now be worth joining with
        // one passed over before.
        merged = false;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            for (std::size_t j = i + 1; j < parts.size();) {
                const Rect around{std::min(parts[i].left, parts[j].left), std::min(parts[i].top, parts[j].top),
                                  std::max(parts[i].right, parts[j].right), std::max(parts[i].bottom, parts[j].bottom)};
                // Two parts 8 wide and 4 tall, at x 0 and 40, take 4 stretches each; the rectangle
                // around them, 48 wide, takes 3 * 4 = 12, so they merge from a rectangle_cost of 4
                // up.
                if (stretches(around) > stretches(parts[i]) + stretches(parts[j]) + rectangle_cost) {
                    ++j;
                    continue;
                }
                parts[i] = around;
                parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
        }
    }
    if (parts.size() <= most) return parts;
    Rect around = parts.front();
    for (const Rect& r : parts) {
        around = {std::min(around.left, r.left), std::min(around.top, r.top), std::max(around.right, r.right),
                  std::max(around.bottom, r.bottom)};
    }
    return {around};
}

std::vector<Rect> in_bands(std::span<const Rect> parts) {
    std::vector<Rect> sorted;
    for (const Rect& part : parts) {
        if (!part.empty()) sorted.push_back(part);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const Rect& a, const Rect& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
    // Parts that lie in bands already, such as the same parts of frames side by side: those of
    // one top end together, and the next top lies below them all.
    bool banded = true;
    int bottom = std::numeric_limits<int>::min();
    for (std::size_t k = 0; k < sorted.size() && banded; ++k) {
        const bool same_top = k > 0 && sorted[k].top == sorted[k - 1].top;
        // The starting minimum lets the first part pass; one part out of line ends the loop and
        // leads to the cutting below.
        banded = same_top ? sorted[k].bottom == sorted[k - 1].bottom : sorted[k].top >= bottom;
        bottom = std::max(bottom, sorted[k].bottom);
    }
    std::vector<Rect> bands;
    // A band's rectangle, merged into the one before it in the band where they meet.
    const auto add = [&bands](const Rect& r) {
        // Touching counts as meeting, and a part may end before the one it is merged into.
        if (!bands.empty() && bands.back().top == r.top && bands.back().right >= r.left) {
            bands.back().right = std::max(bands.back().right, r.right);
        } else {
            bands.push_back(r);
        }
    };
    if (banded) {
        for (const Rect& r : sorted) add(r);
        return bands;
    }
    // Cut at each top and bottom, so that no part starts or ends inside a band. Parts from (0, 0)
    // to (10, 10) and from (5, 5) to (20, 15) give edges 0, 5, 10, 15 and bands spanning 0..10,
    // 0..20 and 5..20.
    std::vector<int> edges;
    for (const Rect& r : sorted) {
        edges.push_back(r.top);
        edges.push_back(r.bottom);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<Rect> across;  // the parts the band lies in, from left to right
    std::size_t next = 0;
    for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
        const int top = edges[e];
        // Ended parts leave before new ones join. With `across` empty, the gap between parts gives
        // no rectangle.
        std::erase_if(across, [top](const Rect& r) { return r.bottom <= top; });
        for (; next < sorted.size() && sorted[next].top <= top; ++next) {
            const auto at = std::upper_bound(across.begin(), across.end(), sorted[next].left,
                                             [](int left, const Rect& r) { return left < r.left; });
            across.insert(at, sorted[next]);
        }
        for (const Rect& r : across) add({r.left, top, r.right, edges[e + 1]});
    }
    return bands;
}

std::vector<Rect> draw_group_frame(RgbImage& picture, const Rect& cell, const SpriteRecord& record, const Palette16& palette,
                                   bool mirrored, int zoom, ShownFrame& shown, bool from_grid) {
    // Indices are compared, not colours, so a new palette alone gives no runs: the caller has to
    // empty `shown` to have the frame redrawn. The zoom must not be 0.
    const std::vector<ChangedRun> runs =
        take_frame_changes(record, mirrored, from_grid, cell.width() / zoom, cell.height() / zoom, shown);
    return draw_frame_changes(picture, cell, shown, runs, palette, zoom);
}

}  // namespace vornik
