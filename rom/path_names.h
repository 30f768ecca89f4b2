#pragma once
// A path's parts as the strings they are, without a round trip through std::filesystem, which
// would copy the path into a list of its parts for each question asked of it. Paths are UTF-8;
// on Windows both slashes separate, and "C:" before a name is a drive.

#include <string>
#include <string_view>

namespace vornik {

// The last part of `path`: the name of the file it names.
std::string_view file_name_of(std::string_view path);
// The path of the file called `name` in the folder that holds `path`'s file.
std::string path_beside(std::string_view path, std::string_view name);
// The folder that holds `path`'s file; "." for a bare name.
std::string folder_of(std::string_view path);

}  // namespace vornik
