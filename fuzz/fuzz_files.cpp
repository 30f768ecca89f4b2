/*
 * Makes, reads, patches and compares files with direct system calls, apart from write_bytes, which
 * uses a stream. Most problems go to fail(), and the code after it counts on it not returning; a
 * missing file is an ordinary answer just for read_bytes and mode_of. Byte spans may reach past
 * the end of the data, since the functions taking them cut them to size. That lets spans noted
 * during writing be used to check or restore the touched parts without going through the whole
 * file.
 */
#include "fuzz/fuzz_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string_view>

#include "fuzz/fuzz_support.h"

namespace vornik::fuzz {

// Rewrites an existing file in place, so it keeps its inode and mode. Stream errors stick, so the
// one check after the flush also catches a failed open or write.
void write_bytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) fail("cannot write " + path);
}

// Removing the old name first makes this a new file: other hard links to the old one keep their
// contents. O_EXCL then fails if something has taken the name in between.
void write_new_file(const std::string& path, std::span<const std::uint8_t> bytes, mode_t mode) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) fail("cannot remove " + path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) fail("cannot make " + path);
    // A write may take fewer bytes than asked, so it goes on from where the last one ended; empty
    // `bytes` leave an empty file.
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) fail("cannot write " + path);
        done += static_cast<std::size_t>(n);
    }
    // Not the creation mode, which the umask cuts.
    if (::fchmod(fd, mode) != 0 || ::close(fd) != 0) fail("cannot finish " + path);
}

namespace {

// The descriptor and size of an existing file; -1 when there is none.
int open_existing(const std::string& path, std::uint64_t& size) {
    // A missing file alone gives -1, with `size` left as it was; any other failure to open ends in
    // fail(). The caller closes the descriptor.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) fail("cannot open " + path);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) fail("cannot read the size of " + path);
    size = static_cast<std::uint64_t>(st.st_size);
    return fd;
}

void read_exactly(int fd, std::uint8_t* out, std::size_t length, std::uint64_t offset, const std::string& path) {
    for (std::size_t done = 0; done < length;) {
        const ssize_t n = ::pread(fd, out + done, length - done, static_cast<off_t>(offset + done));
        // Zero means the file ended before `length` bytes were read, which counts as a failure
        // here.
        if (n <= 0) fail("cannot read " + path);
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

// When the file is missing, `out` keeps its old contents.
bool read_bytes(const std::string& path, std::vector<std::uint8_t>& out) {
    std::uint64_t size = 0;
    const int fd = open_existing(path, size);
    if (fd < 0) return false;
    out.resize(static_cast<std::size_t>(size));
    read_exactly(fd, out.data(), out.size(), 0, path);
    ::close(fd);
    return true;
}

// Bytes outside the spans stay as the file has them, so the result equals `bytes` only if the
// spans cover each difference. The file must exist already. The spans are taken by value because
// they are sorted here.
void write_over(const std::string& path, std::span<const std::uint8_t> bytes, std::vector<ByteSpan> spans) {
    std::sort(spans.begin(), spans.end(), [](const ByteSpan& a, const ByteSpan& b) { return a.begin < b.begin; });
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) fail("cannot open " + path);
    std::uint64_t done = 0;  // spans often overlap: each byte is written once
    for (const ByteSpan& span : spans) {
        const std::uint64_t end = std::min<std::uint64_t>(span.end, bytes.size());
        // After a span 0 to 6, a span 4 to 8 starts at 6 and writes two bytes.
        for (std::uint64_t at = std::max(span.begin, done); at < end;) {
            const ssize_t n = ::pwrite(fd, bytes.data() + at, end - at, static_cast<off_t>(at));
            if (n <= 0) fail("cannot write " + path);
            at += static_cast<std::uint64_t>(n);
        }
        // A span lying inside an earlier one must not move `done` back: after 0 to 8, the span 2
        // to 4 leaves it at 8.
        done = std::max(done, end);
    }
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::close(fd) != 0) fail("cannot finish " + path);
}

FileComparison compare_file(const std::string& path, std::span<const std::uint8_t> want) {
    const ByteSpan whole{0, want.size()};
    return compare_file(path, want, {&whole, 1});
}

// Stops at the first difference in the order of the spans, which is the lowest offset if they are
// sorted. The buffer is shared by all calls, so two must not run at once.
FileComparison compare_file(const std::string& path, std::span<const std::uint8_t> want, std::span<const ByteSpan> spans) {
    // Small enough to stay in the processor's cache between the read and the comparison.
    static std::vector<std::uint8_t> piece(std::size_t{1} << 17);
    FileComparison result;
    const int fd = open_existing(path, result.size);
    if (fd < 0) fail("there is no " + path);
    const std::uint64_t common = std::min<std::uint64_t>(result.size, want.size());
    for (const ByteSpan& span : spans) {
        // Goes by pieces of 131072 bytes: a span of 300000 takes two full ones and one of 37856.
        // Nothing past the shorter of the file and `want` is read.
        for (std::uint64_t at = span.begin; at < std::min(span.end, common); at += piece.size()) {
            const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), std::min(span.end, common) - at));
            read_exactly(fd, piece.data(), length, at, path);
            const std::uint8_t* expected = want.data() + at;
            if (std::memcmp(piece.data(), expected, length) != 0) {
                ::close(fd);
                // memcmp says that the piece differs but not where, so the position is looked for
                // just in this case.
                result.first_difference = at + static_cast<std::uint64_t>(std::mismatch(piece.data(), piece.data() + length, expected).first - piece.data());
                return result;
            }
        }
    }
    ::close(fd);
    // With no difference in the spans, the sizes decide. `first_difference` is then the shorter
    // length: 80 for a file of 80 bytes against 100 wanted.
    result.same = result.size == want.size();
    result.first_difference = common;
    return result;
}

// `out` stands for the whole file and must have its size; each span lands at its own offset and
// the rest of `out` is left alone.
void read_spans(const std::string& path, std::span<const ByteSpan> spans, std::span<std::uint8_t> out) {
    std::uint64_t size = 0;
    const int fd = open_existing(path, size);
    if (fd < 0) fail("there is no " + path);
    if (size != out.size()) fail(path + " changed its size while read");
    for (const ByteSpan& span : spans) {
        const std::uint64_t end = std::min<std::uint64_t>(span.end, size);
        // A span starting at or past the end is skipped, as the unsigned subtraction would wrap
        // round to a huge length.
        if (span.begin < end) read_exactly(fd, out.data() + span.begin, static_cast<std::size_t>(end - span.begin), span.begin, path);
    }
    ::close(fd);
}

// Each piece fills its own buffer, whose size says how much to read; one reaching past the end of
// the file fails.
void read_pieces(const std::string& path, std::span<const FilePiece> pieces) {
    std::uint64_t size = 0;
    const int fd = open_existing(path, size);
    if (fd < 0) fail("there is no " + path);
    for (const FilePiece& piece : pieces) read_exactly(fd, piece.out.data(), piece.out.size(), piece.offset, path);
    ::close(fd);
}

// Keeps the permission bits with setuid, setgid and sticky, and drops the file type. A symbolic
// link gives the mode of its target.
int mode_of(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// Bare names without the folder, in whatever order the system lists them, so sort them before
// comparing.
std::vector<std::string> names_in(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) fail("cannot list " + folder);
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        // The name lies in storage that the next readdir may overwrite, so it is copied into a
        // string.
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

}  // namespace vornik::fuzz
