#pragma once
// DIR/sprites.tsv, which export writes beside the pictures: for each picture's number, where its
// sprite lay in the image it came from (the file offset it has in an image without the copier
// header, and its size), its palette, which list numbered
// it (the image's own sprite table or the built-in catalogue), and, from a table, the groups
// that use it. Import reads it to find each picture's sprite in the image it goes into,
// whatever the number there.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vornik {

inline constexpr const char* kSpriteIndexName = "sprites.tsv";

struct IndexUse {
    int group = 0;
    int pointer = 0;
    bool mirrored = false;

    bool operator==(const IndexUse&) const = default;
};

struct IndexRow {
    int number = 0;
    std::uint32_t offset = 0;  // in an image without the copier header
    int width = 0;  // in pixels
    int height = 0;
    int palette = 0;
    bool from_table = false;
    std::vector<IndexUse> uses;

    bool operator==(const IndexRow&) const = default;
};

std::string format_sprite_index(const std::vector<IndexRow>& rows);

// The rows of a sprites.tsv file's text, by number; or the first line that is wrong.
struct IndexReading {
    std::vector<IndexRow> rows;
    std::string error;  // "line N: ..." when the text is not an index
};
IndexReading parse_sprite_index(const std::string& text);

}  // namespace vornik
