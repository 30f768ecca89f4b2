// A path's name, the path of a file beside it and its folder, worked out on the string: they
// must name what std::filesystem would, on every system.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "rom/file_calls.h"
#include "rom/path_names.h"

namespace vornik {
namespace {

struct Case {
    const char* path;
    const char* name;
    const char* beside;  // of ".x"
    const char* folder;
};

constexpr Case kCases[] = {
    {"image.smc", "image.smc", ".x", "."},
    {"roms/image.smc", "image.smc", "roms/.x", "roms"},
    {"/image.smc", "image.smc", "/.x", "/"},
    {"/home/ann/roms/image.smc", "image.smc", "/home/ann/roms/.x", "/home/ann/roms"},
    {"roms//image.smc", "image.smc", "roms//.x", "roms"},
    {"./image.smc", "image.smc", "./.x", "."},
    {"roms/.image.smc.bak", ".image.smc.bak", "roms/.x", "roms"},
    {"r\xC3\xB6ms/\xC3\xA9.smc", "\xC3\xA9.smc", "r\xC3\xB6ms/.x", "r\xC3\xB6ms"},
#ifdef _WIN32
    {"C:\\roms\\image.smc", "image.smc", "C:\\roms\\.x", "C:\\roms"},
    {"C:\\image.smc", "image.smc", "C:\\.x", "C:\\"},
    {"C:image.smc", "image.smc", "C:.x", "C:"},
    {"roms\\sub/image.smc", "image.smc", "roms\\sub/.x", "roms\\sub"},
#else
    {"roms\\image.smc", "roms\\image.smc", ".x", "."},  // a backslash is part of a name here
#endif
};

TEST(PathNames, NameBesideAndFolderAsTheSystemSeesThem) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(file_name_of(c.path), c.name);
        EXPECT_EQ(path_beside(c.path, ".x"), c.beside);
        EXPECT_EQ(folder_of(c.path), c.folder);
        const std::filesystem::path path = utf8_path(c.path);
        EXPECT_EQ(utf8_string(path.filename()), c.name);
        EXPECT_EQ(utf8_path(path_beside(c.path, ".x")), path.parent_path() / ".x");
        const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
        EXPECT_EQ(utf8_path(folder_of(c.path)).lexically_normal(), folder.lexically_normal());
    }
}

}  // namespace
}  // namespace vornik
