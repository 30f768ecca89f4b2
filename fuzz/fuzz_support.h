#pragma once
// What the fuzz targets share: a folder for their files, reading bytes off the input, and
// stopping with a message when an expectation fails, which libFuzzer reports with the input.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vornik::fuzz {

// A folder of this process, in memory where the system offers /dev/shm, removed at exit.
const std::string& scratch_dir();

[[noreturn]] void fail(const std::string& what);
inline void expect(bool holds, const std::string& what) {
    if (!holds) fail(what);
}
// Without making a string each time a check holds.
inline void expect(bool holds, const char* what) {
    if (!holds) fail(what);
}
inline void expect(bool holds, const std::string& what, const char* detail) {
    if (!holds) fail(what + detail);
}

// `to` made a copy of `from`. A vector's own copy goes through memmove, which the address
// checks' runtime does a byte at a time: for a whole image that costs more than the rest of a
// check.
void copy_bytes(std::span<const std::uint8_t> from, std::vector<std::uint8_t>& to);

// Numbers taken off the front of the input; once it is used up every number is 0 and
// exhausted() is true.
class InputReader {
public:
    explicit InputReader(std::span<const std::uint8_t> data) : data_(data) {}

    std::uint32_t take(int bytes);
    // A number from lo to hi, both included, taking as few bytes as the range needs.
    int pick(int lo, int hi);
    std::span<const std::uint8_t> take_span(std::size_t count);
    bool exhausted() const { return exhausted_; }

private:
    std::span<const std::uint8_t> data_;
    bool exhausted_ = false;
};

}  // namespace vornik::fuzz
