#pragma once
// The sprites being edited and the file they come from: the bank, the open ROM and the sprite
// bytes the file held at the last load or save. Open ROM, Close ROM, Save Sprite, Save All and
// the question of unsaved changes live here; the window asks the user and shows the results
// through a DocumentPrompt.
//
// The first save of a file in a run first copies the file as it was to a backup beside it
// (rom/backup.h); later saves write the sprites only. Each save first checks that the path
// still names the file opened and that nobody else wrote to it, and asks when not.
//
// A sprite has unsaved changes when an edit has marked it (SpriteRecord::edited) and its area,
// encoded, differs from the bytes last loaded or saved: undoing back to the saved picture, or a
// change outside the sprite's area, leaves nothing to save.

#include <bitset>
#include <memory>
#include <string>
#include <vector>

#include "model/document_prompt.h"
#include "rom/io_result.h"
#include "rom/rom_file.h"
#include "rom/save_journal.h"
#include "rom/sprite_bank.h"
#include "rom/sprite_data.h"

namespace vornik {

class SpriteDocument {
public:
    // The bank holds no sprite until the first open.
    SpriteDocument();
    ~SpriteDocument();
    SpriteDocument(const SpriteDocument&) = delete;
    SpriteDocument& operator=(const SpriteDocument&) = delete;

    SpriteBank& bank() { return bank_; }
    const SpriteBank& bank() const { return bank_; }
    RomFile& file() { return file_; }
    bool is_open() const { return file_.is_open(); }
    // Where the open file holds the game's data; with none open, the last one's.
    RomLayout layout() const { return saved_.layout; }
    // Which sprites the open image has, and its sprite table when it is followed.
    const SpriteList& sprite_list() const { return saved_.list; }
    // Palette `number` (0..17) of the image's palette table as the last load read it.
    Palette16 palette(int number) const;

    // Open ROM once the user has chosen `path`: first the question about unsaved sprites,
    // then the title check and the load. True when `path` is now the open ROM; otherwise
    // everything is as it was.
    bool open(const std::string& path, DocumentPrompt& prompt);
    // Close ROM, after the question about unsaved sprites. True when closed (or none was open).
    bool close(DocumentPrompt& prompt);

    // Save Sprite and Save All: make the backup if this opening has none yet, then write the
    // sprite bytes through the save journal (rom/save_journal.h), so that a save stopped at any
    // point is whole at the next opening. A failure is told to the user, the file is as it was
    // and the edits stay unsaved; when the backup fails, nothing is written. With no ROM open
    // they do nothing and succeed.
    bool save_sprite(int index, UserPrompt& prompt);
    bool save_all(UserPrompt& prompt);
    // How many sprites the last save that succeeded changed: those it wrote whose bytes differ
    // from the ones last loaded or saved.
    int sprites_changed_by_last_save() const { return sprites_changed_by_last_save_; }
    // Save All's writing of every edited sprite, without the checks before it, the backup or
    // any message; the sprites stay marked as edited.
    IoResult write_edited_sprites();

    bool sprite_has_unsaved_changes(int index) const;
    bool has_unsaved_changes() const;
    // True when nothing unsaved would be lost, or the user chose to save (and it worked) or
    // to discard; false when the user cancelled or the save failed.
    bool may_drop_unsaved(DocumentPrompt& prompt);

private:
    // The sprite's area as it would be written.
    void encode(int index, std::span<std::uint8_t> out) const;
    bool report(const IoResult& result, UserPrompt& prompt) const;
    // Before a save: the path still names the file opened and nobody else wrote to it, or the
    // user said to write all the same; then the backup, once per file in a run.
    bool prepare_save(UserPrompt& prompt);
    bool may_write_to_path(UserPrompt& prompt);
    bool take_file_at_path(UserPrompt& prompt);
    bool back_up_once(UserPrompt& prompt);
    // scratch_ laid out as saved_, for a save to encode into.
    void prepare_scratch();
    // Adds sprite `index`'s bytes in scratch_ to the next write, joined to the span before
    // when they follow it; then writes them all.
    void add_span(int index);
    IoResult write_spans();
    int sprite_count() const { return static_cast<int>(bank_.size()); }

    SpriteBank bank_;
    RomFile file_;
    SaveJournal journal_;
    std::string path_;                     // of the open file
    std::vector<FileIdentity> backed_up_;  // the files copied in this run
    // What the file held at the last load or save; the bank reads the sprites it has not
    // decoded yet from here.
    SpriteData saved_;
    // Whether the file still holds saved_, as it does unless the user chose to write over
    // another program's changes.
    bool saved_is_on_disk_ = true;
    std::uint64_t loaded_size_ = 0;  // the file's size at the last load
    SpriteData scratch_;  // the next load reads here, a save encodes here
    std::vector<SpanWrite> spans_;       // what the next write puts in the file
    std::vector<std::uint8_t> padding_;  // beyond the end of an image whose size tells its layout
    int sprites_changed_by_last_save_ = 0;
};

}  // namespace vornik
