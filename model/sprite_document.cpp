#include "model/sprite_document.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "rom/backup.h"
#include "rom/path_names.h"
#include "rom/rom_open.h"
#include "rom/rom_texts.h"
#include "rom/save_journal.h"
#include "rom/tile_codec.h"

namespace vornik {
namespace {

void mark_saved(SpriteRecord& record) { record.edited = false; }

}  // namespace

SpriteDocument::SpriteDocument() = default;

SpriteDocument::~SpriteDocument() = default;

Palette16 SpriteDocument::palette(int number) const {
    Palette16 palette;
    decode_palette(std::span(saved_.palettes).subspan(kPaletteBytes * static_cast<std::size_t>(number)).first<kPaletteBytes>(), palette);
    return palette;
}

bool SpriteDocument::open(const std::string& path, DocumentPrompt& prompt) {
    if (!may_drop_unsaved(prompt)) return false;
    // No save is under way: the journal can go, and the opening finds none of ours beside the
    // file, even when it is the same file again.
    journal_.close();
    if (!open_rom(file_, bank_, scratch_, path, prompt)) return false;
    std::swap(saved_, scratch_);
    saved_is_on_disk_ = true;
    loaded_size_ = file_.size();
    path_ = path;
    return true;
}

bool SpriteDocument::close(DocumentPrompt& prompt) {
    if (!is_open()) return true;
    if (!may_drop_unsaved(prompt)) return false;
    journal_.close();
    file_.close();
    return true;
}

void SpriteDocument::encode(int index, std::span<std::uint8_t> out) const {
    bank_[static_cast<std::size_t>(index)].encode(out);
}

bool SpriteDocument::report(const IoResult& result, UserPrompt& prompt) const {
    if (!result) prompt.show_message(save_failure_text(result.reason));
    return result.ok;
}

bool SpriteDocument::back_up_once(UserPrompt& prompt) {
    const FileIdentity& open = file_.identity();
    if (std::ranges::any_of(backed_up_, [&](const FileIdentity& file) { return file.same_file(open); })) return true;
    if (!report(write_backup(file_, path_), prompt)) return false;
    backed_up_.push_back(open);
    return true;
}

bool SpriteDocument::may_write_to_path(UserPrompt& prompt) {
    const std::string name(file_name_of(path_));
    int error = 0;
    switch (const PathChange change = path_change(path_, file_.identity(), error)) {
        case PathChange::none: return true;
        case PathChange::deleted: prompt.show_message(deleted_file_text(name)); return false;
        case PathChange::replaced: return prompt.ask_yes_no(replaced_file_text(name)) && take_file_at_path(prompt);
        case PathChange::resized:
        case PathChange::modified:
            // Written over, the file no longer holds what was last loaded or saved.
            if (!prompt.ask_yes_no(changed_file_text(name, change == PathChange::resized))) return false;
            saved_is_on_disk_ = false;
            return true;
        case PathChange::unreadable: return report(IoResult::failure(error), prompt);
    }
    return false;
}

bool SpriteDocument::take_file_at_path(UserPrompt& prompt) {
    // The journal beside the path was ours for the file it named before.
    journal_.close();
    RomFile replacement;
    if (!report(replacement.open(path_, RomFile::Access::read_write), prompt)) return false;
    Recovery recovery = Recovery::none;
    if (!report(recover_interrupted_save(replacement, path_, recovery), prompt)) return false;
    // The new file keeps its sprites where its own layout puts them.
    const FoundLayout found = find_layout(replacement);
    if (found.title == TitleCheck::unreadable) return report(IoResult::failure(EIO), prompt);
    if (!report(read_sprite_data(replacement, found.layout, image_sprite_list(replacement, found.layout), scratch_),
                prompt)) {
        return false;
    }
    // Each edited sprite must have its place in the new file.
    if (!same_sprites(scratch_.list, saved_.list)) {
        prompt.show_message(other_sprites_text(std::string(file_name_of(path_)), scratch_.list.sprites.size()));
        return false;
    }
    scratch_.layout_from_title = found.title == TitleCheck::matches;
    // The sprites not yet decoded keep the old file's pictures, whose bytes the next save
    // encodes over.
    decode_all(bank_);
    std::swap(saved_, scratch_);
    saved_is_on_disk_ = true;
    file_ = std::move(replacement);
    loaded_size_ = file_.size();
    return true;
}

bool SpriteDocument::prepare_save(UserPrompt& prompt) { return may_write_to_path(prompt) && back_up_once(prompt); }

void SpriteDocument::prepare_scratch() {
    // A save encodes into the same places as the saved bytes.
    if (scratch_.starts != saved_.starts) {
        scratch_.list = saved_.list;
        scratch_.starts = saved_.starts;
        scratch_.sprites.resize(saved_.sprites.size());
    }
}

void SpriteDocument::add_span(int index) {
    const std::uint32_t offset = saved_.list.sprites[static_cast<std::size_t>(index)].offset;
    const std::span<const std::uint8_t> bytes = sprite_bytes(scratch_, index);
    const std::size_t length = bytes.size();
    // What the file holds there, unless it was written over since the last load.
    const auto old_bytes = saved_is_on_disk_ ? sprite_bytes(saved_, index) : std::span<const std::uint8_t>();
    // Neighbouring sprites go out in one write, when they lie back to back in the file as in
    // the data.
    if (!spans_.empty() && spans_.back().offset + spans_.back().bytes.size() == offset &&
        spans_.back().bytes.data() + spans_.back().bytes.size() == bytes.data()) {
        SpanWrite& last = spans_.back();
        last.bytes = std::span(last.bytes.data(), last.bytes.size() + length);
        if (!last.old_bytes.empty()) last.old_bytes = std::span(last.old_bytes.data(), last.old_bytes.size() + length);
    } else {
        spans_.push_back({offset, bytes, old_bytes});
    }
}

IoResult SpriteDocument::write_spans() {
    // An image whose size told its layout keeps a size that tells the same after the save
    // lengthens it: padding as a missing byte reads.
    const std::uint64_t end = spans_.empty() ? 0 : spans_.back().offset + spans_.back().bytes.size();
    if (!saved_.layout_from_title && end > file_.size()) {
        std::uint64_t size = end;
        while (layout_by_size(size) != saved_.layout) ++size;
        padding_.assign(static_cast<std::size_t>(size - end), std::uint8_t{0xFF});
        if (!padding_.empty()) spans_.push_back({static_cast<std::uint32_t>(end), padding_, {}});
    }
    // Past the end the file had when it was loaded, the saved bytes say 0xFF where a file our
    // saves lengthened may hold a hole: the journal reads what is there.
    for (SpanWrite& span : spans_) {
        if (span.offset + span.bytes.size() > loaded_size_) span.old_bytes = {};
    }
    const IoResult written = journal_.write(file_, path_, spans_);
    spans_.clear();
    // A failed save may have left the file other than saved_ says, if putting back failed too.
    if (!written) saved_is_on_disk_ = false;
    file_.refresh_identity();  // our own writes are no change by another program
    return written;
}

bool SpriteDocument::save_sprite(int index, UserPrompt& prompt) {
    if (!is_open()) return true;
    if (!prepare_save(prompt)) return false;
    prepare_scratch();
    const std::span<std::uint8_t> bytes = sprite_bytes(scratch_, index);
    encode(index, bytes);
    add_span(index);
    if (!report(write_spans(), prompt)) return false;
    const std::span<std::uint8_t> saved = sprite_bytes(saved_, index);
    sprites_changed_by_last_save_ = std::ranges::equal(bytes, saved) ? 0 : 1;
    std::ranges::copy(bytes, saved.begin());
    mark_saved(bank_[static_cast<std::size_t>(index)]);
    return true;
}

IoResult SpriteDocument::write_edited_sprites() {
    if (!is_open()) return {};
    prepare_scratch();
    for (int i = 0; i < sprite_count(); ++i) {
        if (!bank_[static_cast<std::size_t>(i)].edited) continue;
        encode(i, sprite_bytes(scratch_, i));
        add_span(i);
    }
    return write_spans();
}

bool SpriteDocument::save_all(UserPrompt& prompt) {
    if (!is_open()) return true;
    if (!prepare_save(prompt)) return false;
    if (!report(write_edited_sprites(), prompt)) return false;
    sprites_changed_by_last_save_ = 0;
    for (int i = 0; i < sprite_count(); ++i) {
        SpriteRecord& record = bank_[static_cast<std::size_t>(i)];
        if (!record.edited) continue;
        const std::span<const std::uint8_t> written = sprite_bytes(scratch_, i);
        const std::span<std::uint8_t> saved = sprite_bytes(saved_, i);
        if (!std::ranges::equal(written, saved)) ++sprites_changed_by_last_save_;
        std::ranges::copy(written, saved.begin());
        mark_saved(record);
    }
    return true;
}

bool SpriteDocument::sprite_has_unsaved_changes(int index) const {
    if (!is_open() || !bank_[static_cast<std::size_t>(index)].edited) return false;
    const std::span<const std::uint8_t> saved = sprite_bytes(saved_, index);
    std::array<std::uint8_t, kMaxSpriteBytes> now;
    encode(index, std::span(now).first(saved.size()));
    return !std::equal(saved.begin(), saved.end(), now.begin());
}

bool SpriteDocument::has_unsaved_changes() const {
    for (int i = 0; i < sprite_count(); ++i) {
        if (sprite_has_unsaved_changes(i)) return true;
    }
    return false;
}

bool SpriteDocument::may_drop_unsaved(DocumentPrompt& prompt) {
    if (!has_unsaved_changes()) return true;
    switch (prompt.ask_save_changes()) {
        case SaveAnswer::save: return save_all(prompt);
        case SaveAnswer::discard: return true;
        case SaveAnswer::cancel: return false;
    }
    return false;
}

}  // namespace vornik
