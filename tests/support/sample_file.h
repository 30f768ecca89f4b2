#pragma once
// The generated sample image as a file that the tests of one process share and only read.

#include <string>

namespace vornik::test {

// Written into this process's own folder at the first call. A test process that cannot write
// it stops at once with a message, so that every test that needs it fails.
const std::string& sample_file();

}  // namespace vornik::test
