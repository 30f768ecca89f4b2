#include "rom/save_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "rom/backup.h"
#include "rom/file_calls.h"
#include "rom/file_identity.h"
#include "rom/replace_file.h"

namespace vornik {
namespace {

// The record: magic, the image's size before the save, the span count, each span as its
// offset, length, old bytes and new bytes, then a CRC-32 of all that. Numbers little-endian.
constexpr std::array<std::uint8_t, 8> kMagic{'V', 'O', 'R', 'N', 'I', 'K', 'J', '1'};
constexpr std::size_t kHeaderBytes = kMagic.size() + 8 + 4;
constexpr std::size_t kSpanHeaderBytes = 8;
constexpr std::size_t kCrcBytes = 4;
// Far more than every sprite twice: a larger file is not one of ours.
constexpr std::uint64_t kLargestRecord = 64u << 20;

void put(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t get(const std::uint8_t* at, int bytes) {
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | at[i];
    return value;
}

std::uint32_t crc_of(std::span<const std::uint8_t> bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes at most a uInt's worth at once; a record is far smaller.
    crc = crc32(crc, bytes.data(), static_cast<uInt>(bytes.size()));
    return static_cast<std::uint32_t>(crc);
}

struct JournalSpan {
    std::uint32_t offset;
    std::span<const std::uint8_t> old_bytes;
    std::span<const std::uint8_t> new_bytes;
};

struct ParsedRecord {
    std::uint64_t old_size = 0;
    std::vector<JournalSpan> spans;
};

// The record's spans, or nothing when it is cut short or damaged.
std::optional<ParsedRecord> parse(std::span<const std::uint8_t> record) {
    if (record.size() < kHeaderBytes + kCrcBytes || !std::equal(kMagic.begin(), kMagic.end(), record.begin())) {
        return std::nullopt;
    }
    const std::size_t body = record.size() - kCrcBytes;
    if (get(record.data() + body, 4) != crc_of(record.first(body))) return std::nullopt;
    ParsedRecord parsed;
    parsed.old_size = get(record.data() + kMagic.size(), 8);
    const std::uint64_t count = get(record.data() + kMagic.size() + 8, 4);
    std::size_t at = kHeaderBytes;
    for (std::uint64_t i = 0; i < count; ++i) {
        if (body - at < kSpanHeaderBytes) return std::nullopt;
        const auto offset = static_cast<std::uint32_t>(get(record.data() + at, 4));
        const std::uint64_t length = get(record.data() + at + 4, 4);
        at += kSpanHeaderBytes;
        if ((body - at) / 2 < length || offset + length > std::uint64_t{UINT32_MAX} + 1) return std::nullopt;
        const auto n = static_cast<std::size_t>(length);
        parsed.spans.push_back({offset, record.subspan(at, n), record.subspan(at + n, n)});
        at += 2 * n;
    }
    if (at != body) return std::nullopt;
    return parsed;
}

// Whether every byte of the spans is what the image held before the save or what the save
// put there: the image holds that save, part done, and nobody else's writes.
IoResult holds_part_of(const RomFile& file, const ParsedRecord& record, bool& ours) {
    const std::uint64_t size = file.size();
    std::vector<std::uint8_t> now;
    ours = true;
    for (const JournalSpan& span : record.spans) {
        now.resize(span.new_bytes.size());
        if (IoResult read = file.read(span.offset, now); !read) return read;
        for (std::size_t i = 0; i < now.size() && ours; ++i) {
            const std::uint64_t at = std::uint64_t{span.offset} + i;
            if (at >= size) break;  // not written yet
            const bool was_there = at < record.old_size && now[i] == span.old_bytes[i];
            ours = was_there || now[i] == span.new_bytes[i];
        }
        if (!ours) break;
    }
    return {};
}

// Whether the image holds exactly what it held before the save: nothing of it went through.
bool still_as_before(const RomFile& file, const ParsedRecord& record) {
    if (file.size() != record.old_size) return false;
    std::vector<std::uint8_t> now;
    for (const JournalSpan& span : record.spans) {
        now.resize(span.old_bytes.size());
        if (!file.read(span.offset, now) || !std::ranges::equal(now, span.old_bytes)) return false;
    }
    return true;
}

IoResult read_journal(int fd, std::vector<std::uint8_t>& record, bool& too_large) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return IoResult::failure(errno);
    too_large = static_cast<std::uint64_t>(st.st_size) > kLargestRecord;
    if (too_large) return {};
    record.resize(static_cast<std::size_t>(st.st_size));
    const ssize_t n = read_fully(fd, record.data(), record.size(), 0);
    if (n < 0) return IoResult::failure(errno);
    record.resize(static_cast<std::size_t>(n));
    return {};
}

}  // namespace

std::string journal_path(const std::string& image_path) {
    // Beside the file itself, so that whichever link opens it finds the same journal.
    const std::filesystem::path path(file_named_by(image_path));
    return (path.parent_path() / ("." + path.filename().string() + ".vornik-journal")).string();
}

IoResult SaveJournal::open_beside(const RomFile& file, const std::string& image_path) {
    close();
    // What an interrupted backup or vornik-tool import left here goes first; we hold the
    // image's lock, so no one else is writing them now.
    remove_leftover_temporaries(image_path);
    remove_leftover_temporaries(backup_path(image_path));
    path_ = journal_path(image_path);
    // The journal holds the image's bytes: it is readable by no more than the image is, from
    // before its first byte.
    struct stat st {};
    if (::fstat(file.native_handle(), &st) != 0) return IoResult::failure(errno);
    const int fd = file_calls().open(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return IoResult::failure(errno);
    fd_ = fd;
    if (file_calls().fchmod(fd_, st.st_mode & 0666) != 0) return IoResult::failure(errno);
    // The journal's name reaches the disk before the image is first written.
    const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    return sync_folder(folder.empty() ? "." : folder.c_str());
}

void SaveJournal::close() {
    if (fd_ < 0) return;
    file_calls().close(fd_);
    file_calls().unlink(path_.c_str());
    fd_ = -1;
}

IoResult SaveJournal::put_back(RomFile& file) {
    const std::optional<ParsedRecord> record = parse(record_);
    if (still_as_before(file, *record)) return {};
    const std::uint64_t old_size = record->old_size;
    for (const JournalSpan& span : record->spans) {
        if (span.offset >= old_size) continue;
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(span.old_bytes.size(), old_size - span.offset));
        if (IoResult written = file.write(span.offset, span.old_bytes.first(n)); !written) return written;
    }
    if (file.size() > old_size) {
        if (IoResult cut = file.truncate(old_size); !cut) return cut;
    }
    return file.sync();
}

IoResult SaveJournal::write(RomFile& file, const std::string& image_path, std::span<const SpanWrite> spans) {
    if (spans.empty()) return file.sync();
    if (fd_ < 0 || path_ != journal_path(image_path)) {
        if (IoResult opened = open_beside(file, image_path); !opened) {
            close();
            return opened;
        }
    }
    const std::uint64_t old_size = file.size();
    record_.clear();
    record_.insert(record_.end(), kMagic.begin(), kMagic.end());
    put(record_, old_size, 8);
    put(record_, spans.size(), 4);
    for (const SpanWrite& span : spans) {
        put(record_, span.offset, 4);
        put(record_, span.bytes.size(), 4);
        const std::size_t old_at = record_.size();
        record_.resize(old_at + span.bytes.size());
        if (IoResult read = file.read(span.offset, std::span(record_).subspan(old_at)); !read) return read;
        record_.insert(record_.end(), span.bytes.begin(), span.bytes.end());
    }
    put(record_, crc_of(record_), 4);

    if (IoResult logged = write_fully(fd_, record_.data(), record_.size(), 0); !logged) return logged;
    if (file_calls().fdatasync(fd_) != 0) return IoResult::failure(errno);

    IoResult result;
    for (const SpanWrite& span : spans) {
        if (result = file.write(span.offset, span.bytes); !result) break;
    }
    if (result) result = file.sync();
    // A failed save leaves the image as it was; should putting the old bytes back fail as
    // well, the journal, still whole, finishes the save at the next opening.
    if (!result && !put_back(file)) return result;
    file_calls().ftruncate(fd_, 0);
    return result;
}

IoResult recover_interrupted_save(RomFile& file, const std::string& image_path, Recovery& recovery) {
    recovery = Recovery::none;
    const std::string path = journal_path(image_path);
    // O_NOFOLLOW: a link of the journal's name is none of ours.
    const int fd = file_calls().open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) return errno == ENOENT || errno == ELOOP ? IoResult{} : IoResult::failure(errno);
    std::vector<std::uint8_t> contents;
    bool too_large = false;
    const IoResult read = read_journal(fd, contents, too_large);
    file_calls().close(fd);
    if (!read) return read;
    if (contents.empty()) {
        file_calls().unlink(path.c_str());  // a save ended and the editor stopped before removing it
        return {};
    }
    const std::optional<ParsedRecord> record = too_large ? std::nullopt : parse(contents);
    if (!record) {
        // Cut short: the image is written only after the whole journal reached the disk.
        file_calls().unlink(path.c_str());
        recovery = Recovery::undone;
        return {};
    }
    bool ours = false;
    if (IoResult checked = holds_part_of(file, *record, ours); !checked) return checked;
    if (ours) {
        for (const JournalSpan& span : record->spans) {
            if (IoResult written = file.write(span.offset, span.new_bytes); !written) return written;
        }
        if (IoResult synced = file.sync(); !synced) return synced;
        file.refresh_identity();
    }
    file_calls().unlink(path.c_str());
    recovery = ours ? Recovery::finished : Recovery::left_alone;
    return {};
}

IoResult recover_before_reading(const std::string& image_path, Recovery& recovery) {
    recovery = Recovery::none;
    struct stat st {};
    if (::lstat(journal_path(image_path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    RomFile file;
    if (IoResult opened = file.open(image_path, RomFile::Access::read_write); !opened) {
        return opened.locked ? IoResult{} : opened;
    }
    return recover_interrupted_save(file, image_path, recovery);
}

}  // namespace vornik
