#pragma once
// A windowed program on Windows has no console: what it prints is lost unless its output was
// redirected. Started from a console, the editor writes its answers to the command line
// (--help, --version, a wrong option) there.

namespace vornik {

// Points standard output and standard error that lead nowhere at the console of the process
// that started this one, if it has one.
void reach_starting_console();

}  // namespace vornik
