#pragma once
// The editor's command line: `vornik [FILE]`, `vornik --help`, `vornik --version`. Both parts
// run before anything of the window system starts, so that a wrong command line is told as
// such also where no display can be reached.

#include <optional>
#include <string>

namespace vornik {

// Answers -h, --help and --version on standard output: the exit code, or nothing when the
// editor is to start.
std::optional<int> answer_info_options(int argc, char** argv);

struct StartRequest {
    std::optional<std::string> file;  // to open as soon as the window runs
    std::optional<int> exit_code;     // set when the command line was wrong, after saying why
};

// Reads FILE and checks that nothing else is there but Qt's own options (-platform NAME and
// the like, with one dash or two), which are passed over with their values for the
// application object to take.
StartRequest read_start_request(int argc, char** argv);

}  // namespace vornik
