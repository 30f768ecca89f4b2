#include "rom/save_journal.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "rom/backup.h"
#include "rom/file_calls.h"
#include "rom/path_names.h"
#include "rom/file_identity.h"
#include "rom/journal_hash.h"
#include "rom/replace_file.h"

namespace vornik {
namespace {

// The record: magic, a 64-bit XXH3 hash of everything after it, the record's length, the
// image's size before the save, the span count, each span's offset and length, every span's
// old bytes, then every span's new bytes. Numbers little-endian. The new bytes are written from
// where the caller holds them. An emptied journal has its magic and its hash zeroed, in one
// write: the file keeps its size, so that the next save's record costs the system no new
// pages, and a next record cut short over it cannot pass for the one emptied, whose hash is
// gone.
constexpr std::array<std::uint8_t, 8> kMagic{'V', 'O', 'R', 'N', 'I', 'K', 'J', '3'};
constexpr std::size_t kHashAt = kMagic.size();
constexpr std::size_t kHashBytes = 8;
constexpr std::array<std::uint8_t, kHashAt + kHashBytes> kEmptied{};
constexpr std::size_t kLengthAt = kHashAt + kHashBytes;
constexpr std::size_t kOldSizeAt = kLengthAt + 8;
constexpr std::size_t kCountAt = kOldSizeAt + 8;
constexpr std::size_t kHeaderBytes = kCountAt + 4;
constexpr std::size_t kSpanHeaderBytes = 8;
// Up to this, copying the record's pieces together costs less than a write for each.
constexpr std::size_t kPackedRecordBytes = 64 * 1024;
// Far more than every sprite twice: a larger file is not one of ours.
constexpr std::uint64_t kLargestRecord = 64u << 20;

// Writes `value` in `bytes` bytes at `at`, low byte first; the place after it.
std::uint8_t* put(std::uint8_t* at, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) *at++ = static_cast<std::uint8_t>(value >> (8 * i));
    return at;
}

std::uint64_t get(const std::uint8_t* at, int bytes) {
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | at[i];
    return value;
}

// The emptying of a record zeroes its mark; one stopped part way leaves the mark partly zeroed
// over a record that is otherwise whole, whose save has reached the image. Such a mark is
// made whole again, so that the record's hash tells: a record cut short while it was being
// written fails it all the same.
void restore_partly_zeroed_mark(std::vector<std::uint8_t>& contents) {
    if (contents.size() < kMagic.size()) return;
    bool zeroed = false;
    for (std::size_t i = 0; i < kMagic.size(); ++i) {
        if (contents[i] != 0 && contents[i] != kMagic[i]) return;
        zeroed = zeroed || contents[i] == 0;
    }
    if (zeroed && !std::all_of(contents.begin(), contents.begin() + kMagic.size(), [](std::uint8_t b) { return b == 0; })) {
        std::copy(kMagic.begin(), kMagic.end(), contents.begin());
    }
}

// True when the journal holds no save: nothing, or an emptied record, whose magic is zeroed.
bool holds_no_save(std::span<const std::uint8_t> contents) {
    return std::ranges::all_of(contents.first(std::min(contents.size(), kMagic.size())), [](std::uint8_t b) { return b == 0; });
}

// The record's spans, or nothing when it is cut short or damaged. Bytes after the record are
// what an earlier, longer one left.
std::optional<JournalRecord> parse(std::span<const std::uint8_t> contents) {
    if (contents.size() < kHeaderBytes || !std::equal(kMagic.begin(), kMagic.end(), contents.begin())) return std::nullopt;
    const std::uint64_t length = get(contents.data() + kLengthAt, 8);
    if (length < kHeaderBytes || length > contents.size()) return std::nullopt;
    const std::span<const std::uint8_t> record = contents.first(static_cast<std::size_t>(length));
    const std::span<const std::uint8_t> hashed[] = {record.subspan(kLengthAt)};
    if (get(record.data() + kHashAt, 8) != journal_hash(hashed)) return std::nullopt;
    JournalRecord parsed;
    parsed.old_size = get(record.data() + kOldSizeAt, 8);
    const std::uint64_t count = get(record.data() + kCountAt, 4);
    if (count > (record.size() - kHeaderBytes) / kSpanHeaderBytes) return std::nullopt;
    std::size_t old_at = kHeaderBytes + static_cast<std::size_t>(count) * kSpanHeaderBytes;
    std::uint64_t total = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint8_t* entry = record.data() + kHeaderBytes + i * kSpanHeaderBytes;
        const std::uint64_t offset = get(entry, 4), n = get(entry + 4, 4);
        if (offset + n > std::uint64_t{UINT32_MAX} + 1) return std::nullopt;
        total += n;
    }
    if (record.size() - old_at != 2 * total) return std::nullopt;
    std::size_t new_at = old_at + static_cast<std::size_t>(total);
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint8_t* entry = record.data() + kHeaderBytes + i * kSpanHeaderBytes;
        const auto n = static_cast<std::size_t>(get(entry + 4, 4));
        parsed.spans.push_back({static_cast<std::uint32_t>(get(entry, 4)), record.subspan(old_at, n), record.subspan(new_at, n)});
        old_at += n;
        new_at += n;
    }
    return parsed;
}

// Whether every byte of the spans is what the image held before the save or what the save
// put there: the image holds that save, part done, and nobody else's writes.
IoResult holds_part_of(const RomFile& file, const JournalRecord& record, bool& ours) {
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
bool still_as_before(const RomFile& file, const JournalRecord& record) {
    if (file.size() != record.old_size) return false;
    std::vector<std::uint8_t> now;
    for (const JournalSpan& span : record.spans) {
        now.resize(span.old_bytes.size());
        if (!file.read(span.offset, now) || !std::ranges::equal(now, span.old_bytes)) return false;
    }
    return true;
}

IoResult read_journal(int fd, std::vector<std::uint8_t>& record, bool& too_large) {
    FileStatus st;
    if (file_status(fd, st) != 0) return IoResult::failure(errno);
    too_large = st.size > kLargestRecord;
    if (too_large) return {};
    record.resize(static_cast<std::size_t>(st.size));
    const FileCount n = read_fully(fd, record.data(), record.size(), 0);
    if (n < 0) return IoResult::failure(errno);
    record.resize(static_cast<std::size_t>(n));
    return {};
}

}  // namespace

std::string journal_path(const std::string& image_path) {
    // Beside the file itself, so that whichever link opens it finds the same journal.
    const std::string path = file_named_by(image_path);
    std::string name(1, '.');
    name.append(file_name_of(path)).append(".vornik-journal");
    return path_beside(path, name);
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
    FileStatus st;
    if (file_status(file.native_handle(), st) != 0) return IoResult::failure(errno);
    const int fd = file_calls().open(path_.c_str(), open_flags::read_write | open_flags::truncate | open_flags::no_links, 0600);
    if (fd < 0) return IoResult::failure(errno);
    fd_ = fd;
    if (file_calls().fchmod(fd_, st.mode & 0666) != 0) return IoResult::failure(errno);
    // The journal's name reaches the disk before the image is first written.
    return sync_folder(folder_of(path_).c_str());
}

void SaveJournal::close() {
    if (fd_ < 0) return;
    file_calls().close(fd_);
    // A record still to be finished stays for the next opening.
    if (!left_whole_) file_calls().unlink(path_.c_str());
    fd_ = -1;
    left_whole_ = false;
}

IoResult SaveJournal::put_back(RomFile& file) const {
    if (still_as_before(file, saving_)) return {};
    const std::uint64_t old_size = saving_.old_size;
    for (const JournalSpan& span : saving_.spans) {
        if (span.offset >= old_size) continue;
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(span.old_bytes.size(), old_size - span.offset));
        if (IoResult written = file.write(span.offset, span.old_bytes.first(n)); !written) return written;
    }
    if (file.size() > old_size) {
        if (IoResult cut = file.truncate(old_size); !cut) return cut;
    }
    return file.sync();
}

IoResult SaveJournal::log(RomFile& file, std::span<const SpanWrite> spans) {
    saving_.old_size = file.size();
    saving_.spans.clear();
    // The header and the span list, then the old bytes that the file must give, in a buffer
    // that only grows: every byte of it in use is written below.
    std::size_t total = 0, to_read = 0;
    for (const SpanWrite& span : spans) {
        total += span.bytes.size();
        if (span.old_bytes.size() != span.bytes.size()) to_read += span.bytes.size();
    }
    const std::size_t head = kHeaderBytes + spans.size() * kSpanHeaderBytes;
    if (record_.size() < head + to_read) record_.resize(head + to_read);
    std::uint8_t* at = std::copy(kMagic.begin(), kMagic.end(), record_.data()) + kHashBytes;  // the hash once the rest is known
    at = put(at, head + 2 * total, 8);
    at = put(at, saving_.old_size, 8);
    at = put(at, spans.size(), 4);
    for (const SpanWrite& span : spans) {
        at = put(at, span.offset, 4);
        at = put(at, span.bytes.size(), 4);
    }
    pieces_.assign(1, std::span<const std::uint8_t>(record_).subspan(kLengthAt, head - kLengthAt));  // what the hash covers
    for (const SpanWrite& span : spans) {
        std::span<const std::uint8_t> old_bytes = span.old_bytes;
        if (old_bytes.size() != span.bytes.size()) {
            const std::span<std::uint8_t> read_here(at, span.bytes.size());
            if (IoResult read = file.read(span.offset, read_here); !read) return read;
            old_bytes = read_here;
            at += span.bytes.size();
        }
        saving_.spans.push_back({span.offset, old_bytes, span.bytes});
        pieces_.push_back(old_bytes);
    }
    for (const SpanWrite& span : spans) pieces_.push_back(span.bytes);
    put(record_.data() + kHashAt, journal_hash(pieces_), 8);
    pieces_.front() = std::span<const std::uint8_t>(record_).first(head);

    // A small record goes out in one write; a large one piece by piece, without copying.
    if (head + 2 * total <= kPackedRecordBytes) {
        packed_.clear();
        for (const std::span<const std::uint8_t> piece : pieces_) packed_.insert(packed_.end(), piece.begin(), piece.end());
        pieces_.assign(1, packed_);
    }
    std::uint64_t offset = 0;
    for (const std::span<const std::uint8_t> piece : pieces_) {
        if (IoResult logged = write_fully(fd_, piece.data(), piece.size(), offset); !logged) return logged;
        offset += piece.size();
    }
    return file_calls().fdatasync(fd_) == 0 ? IoResult{} : IoResult::failure(errno);
}

IoResult SaveJournal::write(RomFile& file, const std::string& image_path, std::span<const SpanWrite> spans) {
    if (spans.empty()) return file.sync();
    if (fd_ >= 0 && left_whole_ && path_ == journal_path(image_path)) {
        // The last save failed and could not put the old bytes back: it is finished first, as
        // the next opening would, before its record makes way for this one.
        Recovery recovery = Recovery::none;
        if (IoResult finished = recover_interrupted_save(file, image_path, recovery); !finished) return finished;
        file_calls().close(fd_);
        fd_ = -1;
        left_whole_ = false;
    }
    if (fd_ < 0 || path_ != journal_path(image_path)) {
        if (IoResult opened = open_beside(file, image_path); !opened) {
            close();
            return opened;
        }
    }
    if (IoResult logged = log(file, spans); !logged) return logged;
    IoResult result;
    for (const SpanWrite& span : spans) {
        if (result = file.write(span.offset, span.bytes); !result) break;
    }
    if (result) result = file.sync();
    // A failed save leaves the image as it was; should putting the old bytes back fail as
    // well, the journal, still whole, finishes the save at the next opening.
    if (!result && !put_back(file)) {
        left_whole_ = true;
        return result;
    }
    write_fully(fd_, kEmptied.data(), kEmptied.size(), 0);
    return result;
}

IoResult recover_interrupted_save(RomFile& file, const std::string& image_path, Recovery& recovery) {
    recovery = Recovery::none;
    const std::string path = journal_path(image_path);
    // A link of the journal's name is none of ours.
    const int fd = file_calls().open(path.c_str(), open_flags::read | open_flags::no_links, 0);
    if (fd < 0) return errno == ENOENT || errno == ELOOP ? IoResult{} : IoResult::failure(errno);
    std::vector<std::uint8_t> contents;
    bool too_large = false;
    const IoResult read = read_journal(fd, contents, too_large);
    file_calls().close(fd);
    if (!read) return read;
    restore_partly_zeroed_mark(contents);
    if (holds_no_save(contents)) {
        file_calls().unlink(path.c_str());  // a save ended and the editor stopped before removing it
        return {};
    }
    const std::optional<JournalRecord> record = too_large ? std::nullopt : parse(contents);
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
    FileStatus st;
    if (path_status(journal_path(image_path).c_str(), st, false) != 0 || st.kind != FileKind::regular) return {};
    RomFile file;
    if (IoResult opened = file.open(image_path, RomFile::Access::read_write); !opened) {
        return opened.locked ? IoResult{} : opened;
    }
    return recover_interrupted_save(file, image_path, recovery);
}

}  // namespace vornik
