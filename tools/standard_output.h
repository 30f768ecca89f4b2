#pragma once
// Standard output of vornik-tool, with its write failures kept for the end of the run.

#include <string_view>

namespace vornik {

class StandardOutput {
public:
    // Writes text; false once any write has failed, so that a long listing can stop early.
    bool write(std::string_view text);

    // Flushes, and turns a failed write into a message on standard error naming the stream and
    // the reason, and exit status 2; otherwise returns `status` unchanged.
    int finish(int status);

private:
    int error_ = 0;
};

}  // namespace vornik
