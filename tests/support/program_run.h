#pragma once
// Runs a built program as a user would, through the shell, and keeps what it said.

#include <string>

#include "tests/support/temp_dir.h"

namespace vornik::test {

struct ProgramRun {
    int status;  // the exit status, -1 if the program did not exit
    std::string out, err;
};

// `program arguments`, standard output to a file in `dir` unless `stdout_path` names another
// place, standard error to a file in `dir`.
ProgramRun run_program(const std::string& program, const std::string& arguments, const TempDir& dir,
                       const std::string& stdout_path = "");

}  // namespace vornik::test
