/*
 * Splits a path at one point, the start of its last part, which name_start finds: the name is what
 * follows, the folder what precedes. A path that ends in a separator therefore has an empty name.
 */
#include "rom/path_names.h"

#include <algorithm>

namespace vornik {
namespace {

#ifdef _WIN32
constexpr std::string_view kSeparators = "/\\";
constexpr bool kDrives = true;
#else
constexpr std::string_view kSeparators = "/";
constexpr bool kDrives = false;
#endif

bool is_separator(char c) { return kSeparators.find(c) != std::string_view::npos; }

// Where the last part of `path` starts.
std::size_t name_start(std::string_view path) {
    const std::size_t separator = path.find_last_of(kSeparators);
    if (separator != std::string_view::npos) return separator + 1;
    // On Windows "C:game" has no separator, so its name starts after the drive, at 2.
    return kDrives && path.size() >= 2 && path[1] == ':' ? 2 : 0;
}

}  // namespace

std::string_view file_name_of(std::string_view path) { return path.substr(name_start(path)); }

std::string path_beside(std::string_view path, std::string_view name) {
    std::string beside(path.substr(0, name_start(path)));
    return beside.append(name);
}

std::string folder_of(std::string_view path) {
    const std::string_view folder = path.substr(0, name_start(path));
    std::size_t end = folder.size();
    while (end > 0 && is_separator(folder[end - 1])) --end;
    // A root keeps its separator: "/", or "C:\" on Windows.
    if (end == 0 || (kDrives && folder[end - 1] == ':')) end = std::min(folder.size(), end + 1);
    // The end is 0 only for a bare name: "/a" gives "/", and "saves/a" gives "saves".
    return end == 0 ? std::string(".") : std::string(folder.substr(0, end));
}

}  // namespace vornik
