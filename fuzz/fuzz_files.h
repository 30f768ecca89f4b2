#pragma once
// The fuzz targets' own reads and writes of files, made straight to the system: they are not
// the program's, whose calls go through the installed FileCalls. Buffers are reused from call
// to call, so that checking a large file costs no fresh memory.

#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vornik::fuzz {

void write_bytes(const std::string& path, std::span<const std::uint8_t> bytes);
// A new file at `path`, another inode than whatever stood there, with permission bits `mode`.
void write_new_file(const std::string& path, std::span<const std::uint8_t> bytes, mode_t mode);
// The file's bytes into `out`, whose memory is reused; false when there is no such file.
bool read_bytes(const std::string& path, std::vector<std::uint8_t>& out);

// Bytes [begin, end) of a file.
struct ByteSpan {
    std::uint64_t begin, end;
};

// The existing file at `path` made to hold `bytes`, written only where `spans` say, which must
// name every byte in which the two may differ, and cut or lengthened to their size.
void write_over(const std::string& path, std::span<const std::uint8_t> bytes, std::vector<ByteSpan> spans);

// The file at `path` against `want`, whole or only where `spans` say; the size is always
// compared.
struct FileComparison {
    bool same = false;
    std::uint64_t size = 0;              // the file's
    std::uint64_t first_difference = 0;  // when not the same
};
FileComparison compare_file(const std::string& path, std::span<const std::uint8_t> want);
FileComparison compare_file(const std::string& path, std::span<const std::uint8_t> want, std::span<const ByteSpan> spans);
// Reads into `out` the bytes of the file at `path` that `spans` name, as far as the file
// reaches; `out` must be as long as the file.
void read_spans(const std::string& path, std::span<const ByteSpan> spans, std::span<std::uint8_t> out);
// Bytes of a file from `offset` on, as many as `out` holds.
struct FilePiece {
    std::uint64_t offset;
    std::span<std::uint8_t> out;
};
// Fills each piece from the file at `path`, which must reach that far, opening it once.
void read_pieces(const std::string& path, std::span<const FilePiece> pieces);

// The permission bits of the file at `path`; -1 when there is none.
int mode_of(const std::string& path);
// The names in a folder, without "." and "..".
std::vector<std::string> names_in(const std::string& folder);

}  // namespace vornik::fuzz
