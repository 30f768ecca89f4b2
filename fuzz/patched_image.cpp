#include "fuzz/patched_image.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "fuzz/fuzz_support.h"

namespace vornik::fuzz {

PatchedImage::PatchedImage(std::vector<std::uint8_t> base, std::string path)
    : base_(std::move(base)), image_(base_), path_(std::move(path)) {
    write_bytes(path_, base_);
}

void PatchedImage::changed(std::uint64_t begin, std::uint64_t end) {
    if (begin < end) in_memory_.push_back({begin, end});
}

void PatchedImage::reset() {
    image_.resize(base_.size());
    for (const ByteSpan& span : in_memory_) {
        const std::uint64_t end = std::min<std::uint64_t>(span.end, base_.size());
        if (span.begin < end) std::copy(base_.begin() + span.begin, base_.begin() + end, image_.begin() + span.begin);
    }
    in_file_.insert(in_file_.end(), in_memory_.begin(), in_memory_.end());
    in_memory_.clear();
}

void PatchedImage::patch(std::size_t at, std::span<const std::uint8_t> bytes) {
    if (at >= image_.size()) return;
    const std::size_t count = std::min(bytes.size(), image_.size() - at);
    std::copy_n(bytes.begin(), count, image_.begin() + static_cast<std::ptrdiff_t>(at));
    changed(at, at + count);
}

void PatchedImage::resize(std::size_t size, std::uint8_t fill) {
    // Cut bytes come back with the base, which the file must then be given again.
    changed(std::min(size, image_.size()), std::max(size, image_.size()));
    image_.resize(size, fill);
}

void PatchedImage::write() {
    std::vector<ByteSpan> spans = std::move(in_file_);
    spans.insert(spans.end(), in_memory_.begin(), in_memory_.end());
    std::sort(spans.begin(), spans.end(), [](const ByteSpan& a, const ByteSpan& b) { return a.begin < b.begin; });
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) fail("cannot open " + path_);
    std::uint64_t done = 0;  // the spans overlap often: each byte is written once
    for (const ByteSpan& span : spans) {
        const std::uint64_t begin = std::max(span.begin, done);
        const std::uint64_t end = std::min<std::uint64_t>(span.end, image_.size());
        for (std::uint64_t at = begin; at < end;) {
            const ssize_t n = ::pwrite(fd, image_.data() + at, end - at, static_cast<off_t>(at));
            if (n <= 0) fail("cannot write " + path_);
            at += static_cast<std::uint64_t>(n);
        }
        done = std::max(done, end);
    }
    if (::ftruncate(fd, static_cast<off_t>(image_.size())) != 0 || ::close(fd) != 0) fail("cannot finish " + path_);
    in_file_ = in_memory_;
}

}  // namespace vornik::fuzz
