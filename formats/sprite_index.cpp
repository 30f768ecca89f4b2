/*
 * Writes rows of sprite positions as tab-separated text and reads such text back. Blank lines and
 * lines starting with # are skipped; the first other line must be the heading word for word, and
 * rows of seven cells follow it. Both directions rely on the same heading and cell order, so a
 * change to the one must be made in the other. Reading stops at the first bad line and returns its
 * error with no rows.
 */
#include "formats/sprite_index.h"

#include <charconv>
#include <sstream>

namespace vornik {
namespace {

constexpr const char* kHeading = "number\toffset\twidth\theight\tpalette\tlist\tuses";

// A 32-bit value takes at most eight hex digits, so the buffer cannot run out; to_chars writes no
// terminating zero, hence the append up to `end`.
std::string hex(std::uint32_t value) {
    char text[16];
    const auto end = std::to_chars(text, text + sizeof text, value, 16).ptr;
    std::string hex_text = "0x";
    hex_text.append(text, end);
    return hex_text;
}

// Gives one part more than there are separators and keeps empty ones: "a,,b" makes three parts, an
// empty text one empty part.
std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(by, from)) != std::string::npos; from = at + 1) parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

template <typename T>
bool number_from(const std::string& text, T& value, int base = 10) {
    std::string_view digits = text;
    // from_chars knows no "0x" and would stop after the 0, so the prefix is required here and cut
    // off.
    if (base == 16) {
        if (!digits.starts_with("0x")) return false;
        digits.remove_prefix(2);
    }
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // The number must use up the whole text: "12x" is refused, and so is a value too large for T.
    return error == std::errc{} && end == digits.data() + digits.size() && !digits.empty();
}

// "12:3" or "12:3:m", a group, one of its pointers, and whether it draws the sprite mirrored.
bool use_from(const std::string& text, IndexUse& use) {
    const std::vector<std::string> parts = split(text, ':');
    if (parts.size() < 2 || parts.size() > 3) return false;
    if (!number_from(parts[0], use.group) || !number_from(parts[1], use.pointer)) return false;
    use.mirrored = parts.size() == 3;
    return !use.mirrored || parts[2] == "m";
}

}  // namespace

std::string format_sprite_index(const std::vector<IndexRow>& rows) {
    std::string text = "# Where each picture's sprite lies in the image it was exported from.\n";
    text.append(kHeading).append("\n");
    for (const IndexRow& row : rows) {
        text += std::to_string(row.number) + '\t' + hex(row.offset) + '\t' + std::to_string(row.width) + '\t' +
                std::to_string(row.height) + '\t' + std::to_string(row.palette) + '\t' +
                (row.from_table ? "table" : "catalogue") + '\t';
        for (std::size_t i = 0; i < row.uses.size(); ++i) {
            const IndexUse& use = row.uses[i];
            if (i > 0) text += ',';
            text.append(std::to_string(use.group)).append(1, ':').append(std::to_string(use.pointer));
            if (use.mirrored) text += ":m";
        }
        text += '\n';
    }
    return text;
}

IndexReading parse_sprite_index(const std::string& text) {
    IndexReading reading;
    std::istringstream lines(text);
    std::string line;
    bool headed = false;
    for (int number = 1; std::getline(lines, line); ++number) {
        // getline leaves the \r of a CRLF ending, which would spoil the match with the heading and
        // the last cell.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (!headed) {
            if (line != kHeading) return {{}, where + "the heading is not \"" + std::string(kHeading) + "\""};
            headed = true;
            continue;
        }
        const std::vector<std::string> cells = split(line, '\t');
        IndexRow row;
        // A row without uses still ends in a tab, so it too splits into seven cells, the last one
        // empty.
        const bool read = cells.size() == 7 && number_from(cells[0], row.number) && number_from(cells[1], row.offset, 16) &&
                          number_from(cells[2], row.width) && number_from(cells[3], row.height) &&
                          number_from(cells[4], row.palette) && (cells[5] == "table" || cells[5] == "catalogue");
        if (!read) return {{}, where + "not a sprite's row"};
        row.from_table = cells[5] == "table";
        // Splitting an empty cell would give one empty part, which use_from refuses.
        if (!cells[6].empty()) {
            for (const std::string& part : split(cells[6], ',')) {
                IndexUse use;
                if (!use_from(part, use)) return {{}, where + "\"" + part + "\" is not a group's use"};
                row.uses.push_back(use);
            }
        }
        // Each row's number must equal its place in `rows`; numbers 0, 1, 3 fail at the third row.
        if (row.number != static_cast<int>(reading.rows.size())) return {{}, where + "the numbers do not run from 0 up"};
        reading.rows.push_back(std::move(row));
    }
    if (!headed) return {{}, "it holds no heading"};
    return reading;
}

}  // namespace vornik
