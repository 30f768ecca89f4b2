/*
 * Builds the sentences that tell the user how opening or saving an image went, out of a file name,
 * a reason, a number or an enum value. Nothing here keeps state or touches a file, so the caller
 * must see to it that a text is true when shown: several promise that nothing was written or that
 * the edits are kept. Reasons land in the middle of a sentence and need no closing full stop of
 * their own.
 */
#include "rom/rom_texts.h"

namespace vornik {

std::string save_failure_text(const std::string& reason) {
    return "The ROM file could not be written: " + reason + ". Your edits are still in the editor.";
}

// A clause without capital or full stop, so that it fits as the `reason` of save_failure_text:
// "...could not be written: the backup copy "a.bak" could not be made (disk full). Your edits...".
std::string backup_failure_reason(const std::string& backup_name, const std::string& reason) {
    return "the backup copy \"" + backup_name + "\" could not be made (" + reason + ")";
}

std::string short_image_text(const std::string& file_name, std::uint64_t missing_bytes) {
    return "The ROM file \"" + file_name + "\" ends " + std::to_string(missing_bytes) +
           " bytes before the sprite data does; the missing sprites show in colour 15, and saving them "
           "lengthens the file.";
}

std::string large_image_text(const std::string& file_name) {
    return "The ROM file \"" + file_name +
           "\" is larger than the original game. If another tool has moved the sprites, editing here would "
           "change other data; keep a copy.";
}

std::string deleted_file_text(const std::string& file_name) {
    return "The ROM file \"" + file_name +
           "\" was deleted since it was opened. Nothing was written; your edits are still in the editor.";
}

std::string replaced_file_text(const std::string& file_name) {
    return "The ROM file \"" + file_name +
           "\" was replaced by another file since it was opened. Write your sprites into the file that is there "
           "now?";
}

// The parentheses around the choice matter: + binds tighter than ?:, and would otherwise pull the
// text before it into the condition.
std::string changed_file_text(const std::string& file_name, bool size_changed) {
    return "The ROM file \"" + file_name + "\" was changed by another program since it was opened (" +
           (size_changed ? "its size changed" : "its contents changed") + "). Write your sprites over it?";
}

std::string table_fault_text(TableFault fault) {
    const std::string why = "the image's sprite table cannot be followed: ";
    switch (fault) {
        case TableFault::none: return "the image's sprite table is followed";
        case TableFault::unreadable: return why + "the image cannot be read";
        case TableFault::code_references_disagree: return why + "the game's code names it in different places";
        case TableFault::table_outside_image: return why + "the image does not hold it";
        case TableFault::no_groups: return why + "it names no group";
        case TableFault::pointer_count_out_of_range: return why + "a group has no or too many sprites";
        case TableFault::pointer_array_crosses_bank: return why + "a group's list crosses a bank";
        case TableFault::pointer_array_outside_image: return why + "a group's list lies outside the image";
        case TableFault::size_code_disagrees: return why + "a group's size code disagrees with its size";
        case TableFault::graphics_bank_outside_image: return why + "a group's bank lies outside the image";
        case TableFault::graphic_crosses_bank: return why + "a sprite crosses a bank";
        case TableFault::graphic_outside_image: return why + "a sprite lies outside the image";
        case TableFault::graphics_overlap: return why + "two sprites overlap";
    }
    // Reached only by a value that no case names. Without a default label, a compiler that checks
    // enum switches can point out an enumerator added later.
    return why;
}

// `sprite_count` is what the replacing file holds; it may equal the open one's count, hence the
// words about other sizes.
std::string other_sprites_text(const std::string& file_name, std::size_t sprite_count) {
    return "The ROM file \"" + file_name + "\" that replaced the open one does not hold the same sprites (it holds " +
           std::to_string(sprite_count) + ", or of other sizes). Nothing was written; your edits are still in the editor.";
}

std::optional<std::string> recovery_text(Recovery recovery, const std::string& file_name) {
    // Breaks off before the verb, which each case supplies: "ended" once the image may hold part
    // of the save, "wrote anything" when the journal record was incomplete and the image therefore
    // still untouched.
    const std::string stopped = "The last save to the ROM file \"" + file_name + "\" was stopped before it ";
    switch (recovery) {
        case Recovery::none: return std::nullopt;
        case Recovery::finished: return stopped + "ended. It has now been finished: the file holds every sprite of that save.";
        case Recovery::undone:
            return stopped + "wrote anything. The file is as it was before that save; save those sprites again.";
        // Some byte in the save's spans was neither the old nor the new one, so the recovery wrote
        // nothing over it.
        case Recovery::left_alone:
            return stopped + "ended, and another program has changed the file since. It was left as it is; check the "
                             "sprites of that save.";
    }
    return std::nullopt;
}

// open_rom shows this and returns before it replaces the ROM it holds, which makes the last
// sentence true.
std::string unfinished_save_text(const std::string& file_name, const std::string& reason) {
    return "The last save to the ROM file \"" + file_name + "\" was stopped before it ended, and it could not be "
           "finished now: " + reason + ". The file was not opened.";
}

}  // namespace vornik
