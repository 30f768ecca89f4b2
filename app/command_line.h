#pragma once
// The editor's command line: `vornik [FILE]`, `vornik --help`, `vornik --version`.

#include <optional>
#include <string>

namespace vornik {

// Answers -h, --help and --version on standard output, before anything of the window system
// starts: the exit code, or nothing when the editor is to start.
std::optional<int> answer_info_options(int argc, char** argv);

struct StartRequest {
    std::optional<std::string> file;  // to open as soon as the window runs
    std::optional<int> exit_code;     // set when the command line was wrong, after saying why
};

// Reads what is left once the window system has taken its own options.
StartRequest read_start_request(int argc, char** argv);

}  // namespace vornik
