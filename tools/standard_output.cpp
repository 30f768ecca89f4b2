/*
 * Keeps the first failure of standard output in error_, so that callers may ignore write's result
 * and leave the reporting to finish.
 */
#include "tools/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vornik {

bool StandardOutput::write(std::string_view text) {
    if (error_ != 0) return false;
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
        // A short write that leaves errno at 0 must still count as a failure, hence EIO.
        error_ = errno != 0 ? errno : EIO;
    }
    return error_ == 0;
}

int StandardOutput::finish(int status) {
    errno = 0;
    if (std::fflush(stdout) != 0 && error_ == 0) error_ = errno != 0 ? errno : EIO;
    if (error_ == 0) return status;
    std::fprintf(stderr, "vornik-tool: standard output: %s\n", std::strerror(error_));
    return 2;
}

}  // namespace vornik
