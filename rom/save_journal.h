#pragma once
// Saves that a kill or a power cut cannot tear. Before a save changes the image in place, the
// bytes it is about to replace and the bytes replacing them go to a journal beside the image
// (journal_path), which reaches the disk first; only then is the image written and
// synced, and the journal emptied. The next opening of the image, under the writers' lock,
// finds a journal that still holds a save and finishes it: the image then holds the whole save.
// A journal cut short was never followed by a write to the image, which is still wholly as it
// was. The image keeps its inode, its links and its lock throughout.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "rom/io_result.h"
#include "rom/rom_file.h"

namespace vornik {

// Bytes to put at a file offset, and what the file holds there now when the caller knows it
// (as many bytes; otherwise empty, and the journal reads them from the file). Both stay valid
// until the write returns.
struct SpanWrite {
    std::uint32_t offset = 0;
    std::span<const std::uint8_t> bytes;
    std::span<const std::uint8_t> old_bytes;
};

// ".NAME.vornik-journal" beside the file `image_path` names (through any symbolic link).
std::string journal_path(const std::string& image_path);

// One save as the journal holds it.
struct JournalSpan {
    std::uint32_t offset = 0;
    std::span<const std::uint8_t> old_bytes;
    std::span<const std::uint8_t> new_bytes;
};
struct JournalRecord {
    std::uint64_t old_size = 0;  // the image's, before the save
    std::vector<JournalSpan> spans;
};

class SaveJournal {
public:
    SaveJournal() = default;
    ~SaveJournal() { close(); }
    SaveJournal(const SaveJournal&) = delete;
    SaveJournal& operator=(const SaveJournal&) = delete;

    // Writes `spans` into `file`, the open and locked image at `image_path`, and syncs it. The
    // first save after close() also removes what interrupted backups and whole-file writes
    // left beside the image. When a write to the image fails, the bytes it held are put back
    // and the reason comes back.
    IoResult write(RomFile& file, const std::string& image_path, std::span<const SpanWrite> spans);
    // Removes the journal, unless a failed save left a record the next opening must finish;
    // the next save makes it anew.
    void close();

private:
    IoResult open_beside(const RomFile& file, const std::string& image_path);
    // The save's record, on the disk.
    IoResult log(RomFile& file, std::span<const SpanWrite> spans);
    // The image as it was before the save, unless it still is.
    IoResult put_back(RomFile& file) const;

    int fd_ = -1;
    std::string path_;
    bool left_whole_ = false;  // the last save failed and its record is still to be finished
    std::vector<std::uint8_t> record_;  // the header and the old bytes read, reused from save to save
    std::vector<std::span<const std::uint8_t>> pieces_;  // the record as written
    std::vector<std::uint8_t> packed_;                   // a small record, in one piece
    JournalRecord saving_;              // the save under way
};

enum class Recovery {
    none,        // no save was interrupted
    finished,    // the interrupted save is now wholly in the image
    undone,      // it was stopped before it wrote to the image, which is as it was before it
    left_alone,  // the image was changed since by someone else, and was not touched
};

// Finishes or drops a save to the image at `image_path` that was stopped; `file` is that image,
// open for writing with the writers' lock. The journal is gone afterwards unless finishing it
// failed, whose reason then comes back.
IoResult recover_interrupted_save(RomFile& file, const std::string& image_path, Recovery& recovery);

// The same for a program that reads the image only: when a journal lies beside it, the image
// is opened for writing and locked to recover it. An image another writer holds locked is left
// to that writer.
IoResult recover_before_reading(const std::string& image_path, Recovery& recovery);

}  // namespace vornik
