/*
 * Runs a command line through the system's shell with its output and errors redirected into two
 * files, then reads them back beside the exit status. The parts are joined as given, so
 * `arguments` can hold several words and shell quoting. Runs that share a folder reuse the same
 * two files.
 */
#include "tests/support/program_run.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cstdlib>

#include "tests/support/files.h"

namespace vornik::test {

ProgramRun run_program(const std::string& program, const std::string& arguments, const TempDir& dir,
                       const std::string& stdout_path) {
    const std::string out = dir.file("stdout"), err = dir.file("stderr");
    // If stdout_path sends the output elsewhere, the shell leaves this file alone, and without the
    // emptying an earlier run's text would be returned.
    write_whole_file(out, {});
    const std::string target = stdout_path.empty() ? out : stdout_path;
#ifdef _WIN32
    // cmd takes a program's path with its own separators, and gives the exit status as it is.
    std::string command = program;
    std::replace(command.begin(), command.end(), '/', '\\');
    command.append(" ").append(arguments).append(" >").append(target).append(" 2>").append(err);
    const int status = std::system(command.c_str());
    const bool exited = status >= 0;
    const int exit_status = status;
#else
    const std::string command = program + " " + arguments + " >" + target + " 2>" + err;
    const int status = std::system(command.c_str());
    // WEXITSTATUS means something only where WIFEXITED holds, so the return below puts -1 in its
    // place otherwise.
    const bool exited = WIFEXITED(status);
    const int exit_status = WEXITSTATUS(status);
#endif
    auto text = [](const std::string& path) {
        const auto bytes = read_whole_file(path);
        return std::string(bytes.begin(), bytes.end());
    };
    return {exited ? exit_status : -1, text(out), text(err)};
}

}  // namespace vornik::test
