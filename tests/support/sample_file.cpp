#include "tests/support/sample_file.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "tests/support/temp_dir.h"
#include "tools/sample_image.h"

namespace vornik::test {
namespace {

std::string write_once() {
    try {
        std::string path = process_dir().file("sample.smc");
        if (write_sample_image(path).ok) return path;
        std::fprintf(stderr, "cannot write the sample image %s\n", path.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    std::abort();
}

}  // namespace

const std::string& sample_file() {
    static const std::string path = write_once();
    return path;
}

}  // namespace vornik::test
