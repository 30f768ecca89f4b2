#include "tests/support/program_run.h"

#include <sys/wait.h>

#include <cstdlib>

#include "tests/support/files.h"

namespace vornik::test {

ProgramRun run_program(const std::string& program, const std::string& arguments, const TempDir& dir,
                       const std::string& stdout_path) {
    const std::string out = dir.file("stdout"), err = dir.file("stderr");
    write_whole_file(out, {});
    const std::string target = stdout_path.empty() ? out : stdout_path;
    const std::string command = program + " " + arguments + " >" + target + " 2>" + err;
    const int status = std::system(command.c_str());
    auto text = [](const std::string& path) {
        const auto bytes = read_whole_file(path);
        return std::string(bytes.begin(), bytes.end());
    };
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text(out), text(err)};
}

}  // namespace vornik::test
