/*
 * Undoes and saves edits by replaying recorded byte spans rather than whole images. Edits add
 * spans to the memory list; reset() restores them from the base and moves them to the file list,
 * since the file still holds the older bytes until write() covers both lists.
 */
#include "fuzz/patched_image.h"

#include <algorithm>
#include <utility>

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
        // Spans may lie past the base: growing 100 bytes to 120 records 100 to 120, which clips to
        // nothing here.
        const std::uint64_t end = std::min<std::uint64_t>(span.end, base_.size());
        if (span.begin < end) std::copy(base_.begin() + span.begin, base_.begin() + end, image_.begin() + span.begin);
    }
    // Appended, not assigned, so that spans survive several resets without a write between them.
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
    write_over(path_, image_, std::move(spans));
    // The file now equals the image, so it differs from the base only where the image does.
    in_file_ = in_memory_;
}

}  // namespace vornik::fuzz
