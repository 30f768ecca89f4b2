// Open and load of an image of any bytes, length and permission bits, answered No and then Yes
// at the title question, then Save Sprite and Save All with and without edits; any one of those
// saves may be stopped at a file call, as by a kill or a failing disk, and the image opened
// again. Where the data lie, what the bank shows, what the file, the backup and the journal
// hold and which permission bits they have, and what the opening after a stopped save says, are
// worked out here from the bytes alone, with a tile decoder and encoder of this file's own.

#include <sys/stat.h>
#include <unistd.h>
#define XXH_INLINE_ALL
#include <xxhash.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "fuzz/fuzz_file_calls.h"
#include "fuzz/fuzz_files.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/reference_tiles.h"
#include "model/sprite_document.h"
#include "rom/backup.h"
#include "rom/image_notice.h"
#include "rom/palette_reader.h"
#include "rom/rom_open.h"
#include "rom/rom_texts.h"
#include "rom/save_journal.h"
#include "rom/sprite_catalogue.h"
#include "rom/sprite_table.h"
#include "tests/support/fake_host.h"
#include "tools/sample_image.h"

namespace vornik::fuzz {
namespace {

constexpr std::uint32_t kLongestImage = kSampleImageSize + 0x1000;
constexpr int kMaxEdits = 8;
// The image's permission bits, which the backup and the journal take over; each lets the owner
// write, as an image the editor opens must.
constexpr mode_t kModes[] = {0644, 0600, 0640, 0660, 0664, 0666, 0700, 0755};
// Save Sprite and Save All, then both again after the edits.
constexpr int kSaves = 4;
// Most saves make a dozen or two file calls; the first save of the longest image, whose backup
// copies it 64 KiB at a time, makes over a hundred, fewer than this.
constexpr int kShortSave = 32;
constexpr int kLongestSave = 128;
// A document remembers every file it backed up for as long as it lives, and each input's image
// is a new file: a document serves this many inputs before a fresh one takes over, which keeps
// that list short without a new 6 MB bank for every input.
constexpr int kInputsPerDocument = 256;

std::uint8_t byte_at(const std::vector<std::uint8_t>& file, std::size_t offset) {
    return offset < file.size() ? file[offset] : 0xFF;  // past the end a byte reads 0xFF
}

bool title_at(const std::vector<std::uint8_t>& file, std::size_t offset) {
    for (std::size_t i = 0; i < kTitleLength; ++i) {
        if (byte_at(file, offset + i) != static_cast<std::uint8_t>(kRomTitle[i])) return false;
    }
    return true;
}

// How far before its place in a headered image a file holds each thing: 0 with the header,
// 0x200 without.
struct Layout {
    bool title_matches;
    std::size_t shift;
};

// The title in the headered place, else in the headerless one; in neither, the size decides:
// 512 bytes over whole 32 KiB banks is a header.
Layout layout_of(const std::vector<std::uint8_t>& file) {
    if (title_at(file, 0x101C0)) return {true, 0};
    if (title_at(file, 0x101C0 - 0x200)) return {true, 0x200};
    return {false, file.size() % 0x8000 == 0x200 ? 0u : 0x200u};
}

// Byte x of kSpread[v] is bit 7 - x of v: a plane's byte of a tile row spread over the row's
// eight pixels (fuzz/reference_tiles.h has the format).
static_assert(std::endian::native == std::endian::little);
constexpr std::array<std::uint64_t, 256> kSpread = [] {
    std::array<std::uint64_t, 256> spread{};
    for (std::size_t v = 0; v < spread.size(); ++v) {
        for (int x = 0; x < 8; ++x) spread[v] |= std::uint64_t{v >> (7 - x) & 1} << (8 * x);
    }
    return spread;
}();

// The sprite data as the file holds it, 0xFF past its end.
const std::uint8_t* sprite_data_of(const std::vector<std::uint8_t>& file, std::size_t shift) {
    static std::array<std::uint8_t, kSpriteDataEnd - kSpriteDataStart> data;
    const std::size_t start = kSpriteDataStart - shift;
    const std::size_t held = file.size() > start ? std::min(file.size() - start, data.size()) : 0;
    if (held > 0) std::memcpy(data.data(), file.data() + start, held);
    std::memset(data.data() + held, 0xFF, data.size() - held);
    return data.data();
}

// Sprite `index` encoded into the file, which a save past its end lengthens.
void encode_into(std::vector<std::uint8_t>& file, const PixelGrid& pixels, int index, std::size_t shift) {
    const std::size_t start = kCatalogue.rom_offset[static_cast<std::size_t>(index)] - shift;
    const std::size_t size = reference_size(index);
    if (file.size() < start + size) file.resize(start + size, 0);  // a hole reads 0
    reference_encode(pixels, index, std::span(file).subspan(start, size));
}

Palette16 reference_palette(const std::vector<std::uint8_t>& file, std::size_t shift, int slot) {
    Palette16 palette;
    const std::size_t start = 0x30200 - shift + 32 * static_cast<std::size_t>(kSlotPalettes[static_cast<std::size_t>(slot)]);
    for (std::size_t k = 1; k < 16; ++k) {
        const int word = byte_at(file, start + 2 * k) | byte_at(file, start + 2 * k + 1) << 8;
        palette.red[k] = (word & 31) * 8;
        palette.green[k] = (word >> 5 & 31) * 8;
        palette.blue[k] = (word >> 10 & 31) * 8;
    }
    return palette;
}

// An image whose size told its layout and that a save made longer is padded with 0xFF until
// its size tells the same again.
void reference_padding(const Layout& layout, std::size_t size_before, std::vector<std::uint8_t>& file) {
    if (layout.title_matches || file.size() <= size_before) return;
    const auto shift_by_size = [](std::size_t size) { return size % 0x8000 == 0x200 ? 0u : 0x200u; };
    while (shift_by_size(file.size()) != layout.shift) file.push_back(0xFF);
}

// Where a sprite differs from what the sprite data and its slot's palette give: the pixel
// row, or -1 for the palette; kSame when nowhere. A grid is 0 outside its sprite's area; below
// the area it is compared only when `whole`.
constexpr int kSame = -2;

// Eight bytes at `at`, in any alignment.
[[clang::no_sanitize("address", "undefined")]] std::uint64_t word_at(const unsigned char* at) {
    std::uint64_t word;
    __builtin_memcpy(&word, at, sizeof word);
    return word;
}

// The OR of `count` words from `at`: 0 when all of them are 0.
[[clang::no_sanitize("address", "undefined")]] std::uint64_t any_of_words(const unsigned char* at, std::size_t count) {
    std::uint64_t any = 0;
    for (std::size_t k = 0; k < count; ++k) any |= word_at(at + 8 * k);
    return any;
}

[[clang::no_sanitize("address", "undefined")]] bool same_palette(const Palette16& got, const Palette16& want) {
    static_assert(sizeof(Palette16) % 8 == 0);
    const auto* a = reinterpret_cast<const unsigned char*>(&got);
    const auto* b = reinterpret_cast<const unsigned char*>(&want);
    for (std::size_t k = 0; k < sizeof(Palette16); k += 8) {
        if (word_at(a + k) != word_at(b + k)) return false;
    }
    return true;
}

// The decoding is the reverse of reference_encode. Left out of the sanitizers as a hot loop,
// which the checks' calls into the sanitizers' runtime would slow several times over: it reads
// nothing but the grid and the copy of the sprite data, where the catalogue puts the sprite.
[[clang::no_sanitize("address", "undefined")]] int first_different_row(const PixelGrid& pixels, std::size_t i,
                                                                       const std::uint8_t* data, bool whole) {
    static_assert(sizeof(PixelGrid) == PixelGrid::kSize);
    constexpr std::size_t kRowWords = PixelGrid::kWidth / 8;  // 8 pixels to a word
    const std::uint64_t* spread = kSpread.data();
    const std::size_t w = kCatalogue.width_tiles[i], h = kCatalogue.height_tiles[i];
    const std::uint8_t* sprite = data + (kCatalogue.rom_offset[i] - kSpriteDataStart);
    const auto* grid = reinterpret_cast<const unsigned char*>(&pixels);
    for (std::size_t y = 0; y < 8 * h; ++y) {
        const unsigned char* line = grid + y * PixelGrid::kWidth;
        for (std::size_t word = 0; word < w; ++word) {
            const std::uint8_t* row = sprite + 32 * (y / 8 * w + word) + 2 * (y % 8);
            const std::uint64_t want = spread[row[0]] | spread[row[1]] << 1 | spread[row[16]] << 2 | spread[row[17]] << 3;
            if (word_at(line + 8 * word) != want) return static_cast<int>(y);
        }
        if (any_of_words(line + 8 * w, kRowWords - w) != 0) return static_cast<int>(y);
    }
    const std::size_t below = 8 * h * PixelGrid::kWidth;
    if (whole && any_of_words(grid + below, (PixelGrid::kSize - below) / 8) != 0) {
        std::size_t y = 8 * h;
        while (any_of_words(grid + y * PixelGrid::kWidth, kRowWords) == 0) ++y;
        return static_cast<int>(y);
    }
    return kSame;
}

// The bank shows the file: each sprite has its slot's palette, and its pixels are the ones
// its bytes give. Making every sprite's whole grid would cost several loads, and would give
// each record the grid that the window makes only for the sprites it shows; so the grid is
// compared pixel for pixel with this file's own decoding only for the sprites in `shown`, and
// every sprite's area, encoded by the program, must give back the bytes it was loaded from.
// With the saves' checks of that encoding against this file's own, that leaves a decoding
// fault nowhere to hide.
void expect_bank_shows(const SpriteBank& bank, const std::vector<std::uint8_t>& file, std::size_t shift, bool whole,
                       std::span<const int> shown, const std::string& after) {
    std::array<Palette16, kPaletteSlotCount> palettes;
    for (int slot = 0; slot < kPaletteSlotCount; ++slot) palettes[static_cast<std::size_t>(slot)] = reference_palette(file, shift, slot);
    const std::uint8_t* data = sprite_data_of(file, shift);
    const auto differ = [&](std::size_t i, int row) {
        fail(after + ": sprite " + std::to_string(i) +
             (row == kSame ? " encodes to other bytes" : row < 0 ? " palette" : " row " + std::to_string(row)));
    };
    std::array<std::uint8_t, PixelGrid::kSize / 2> encoded;  // four bits a pixel
    for (std::size_t i = 0; i < bank.size(); ++i) {
        const SpriteRecord& record = bank[i];
        if (!same_palette(record.palette, palettes[static_cast<std::size_t>(kCatalogue.palette_slot[i])])) differ(i, -1);
        const std::size_t size = reference_size(static_cast<int>(i));
        record.encode(std::span(encoded).first(size));
        const std::uint8_t* bytes = data + (kCatalogue.rom_offset[i] - kSpriteDataStart);
        if (std::memcmp(encoded.data(), bytes, size) != 0) differ(i, first_different_row(record.pixels(), i, data, whole));
    }
    for (const int sprite : shown) {
        const auto i = static_cast<std::size_t>(sprite);
        if (const int row = first_different_row(bank[i].pixels(), i, data, whole); row != kSame) differ(i, row);
    }
}

void expect_file(const std::string& path, const std::vector<std::uint8_t>& want, const std::string& after) {
    const FileComparison got = compare_file(path, want);
    if (got.same) return;
    fail("after " + after + " " + std::filesystem::path(path).filename().string() + " has " + std::to_string(got.size) +
         " bytes, not " + std::to_string(want.size()) + ", first difference at " + std::to_string(got.first_difference));
}

// Lengths from the end of the sprite data to the size of the game behave alike but for what a
// length says of the layout, which repeats every 32 KiB: they fold into the first 32 KiB past
// the data, which spares copying and comparing bytes that nothing reads.
std::size_t image_length(std::uint32_t asked) {
    constexpr std::uint32_t kFoldStart = (kSpriteDataEnd + 0x7FFF) / 0x8000 * 0x8000;
    if (asked < kFoldStart + 0x8000 || asked >= kOriginalGameBytes) return asked;
    return kFoldStart + asked % 0x8000;
}

// How an image was made: from which sample, and where the input's bytes were laid over it.
struct ImageRecipe {
    int sample = -1;
    std::vector<ByteSpan> patches;
};

// The sample image with or without the header, cut or padded to a length, with runs of the
// input's bytes laid over it.
void make_image(InputReader& input, std::vector<std::uint8_t>& file, ImageRecipe& recipe) {
    // The catalogue's sample: the model here numbers the sprites by the catalogue, and the
    // patches practically never make a table that could be followed.
    static const std::vector<std::uint8_t> samples[] = {make_catalogue_sample_image(RomLayout::headered()),
                                                        make_catalogue_sample_image(RomLayout::headerless())};
    recipe.sample = static_cast<int>(input.take(1) & 1);
    recipe.patches.clear();
    const std::vector<std::uint8_t>& sample = samples[recipe.sample];
    file.resize(image_length(input.take(3) % kLongestImage));
    const std::size_t from_sample = std::min(file.size(), sample.size());
    if (from_sample > 0) std::memcpy(file.data(), sample.data(), from_sample);
    for (std::size_t i = from_sample; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>(i);
    for (int patches = input.pick(0, 15); patches > 0 && !file.empty(); --patches) {
        const std::size_t at = input.take(3) % file.size();
        const auto bytes = input.take_span(input.take(1));
        const std::size_t count = std::min(bytes.size(), file.size() - at);
        std::copy_n(bytes.begin(), count, file.begin() + static_cast<std::ptrdiff_t>(at));
        recipe.patches.push_back({at, at + count});
    }
}

// Where an image made by `now` may differ from one made by `before`, which is `before_size`
// long: past that size, and where either laid the input's bytes, as long as both started from
// the same sample; everywhere when not.
std::vector<ByteSpan> changed_spans(const ImageRecipe& before, std::size_t before_size, const ImageRecipe& now, std::size_t size) {
    if (before.sample != now.sample) return {{0, size}};
    std::vector<ByteSpan> spans = before.patches;
    spans.insert(spans.end(), now.patches.begin(), now.patches.end());
    spans.push_back({std::min(before_size, size), size});
    return spans;
}

// What the next opening makes of the journal a stopped save left: a whole record (the
// journal's mark at the start, perhaps partly zeroed, then the XXH3 hash of all after it up to
// the record's length, then that length, little-endian) finishes the save, one cut short is
// dropped, and an empty journal, or one whose mark is zeroed, tells of no save under way.
Recovery recovery_for(std::vector<std::uint8_t> journal) {
    constexpr std::string_view kMark = "VORNIKJ3";
    // An emptying stopped part way leaves the mark partly zeroed over a whole record.
    if (journal.size() >= kMark.size()) {
        bool partly = false, mark_or_zero = true;
        for (std::size_t i = 0; i < kMark.size(); ++i) {
            mark_or_zero = mark_or_zero && (journal[i] == 0 || journal[i] == static_cast<std::uint8_t>(kMark[i]));
            partly = partly || journal[i] != 0;
        }
        if (mark_or_zero && partly) std::copy(kMark.begin(), kMark.end(), journal.begin());
    }
    constexpr std::size_t kShortest = kMark.size() + 8 + 8 + 8 + 4;  // hash, length, image size, span count
    const auto word = [&](std::size_t at) {
        std::uint64_t value = 0;
        for (int i = 7; i >= 0; --i) value = value << 8 | journal[at + static_cast<std::size_t>(i)];
        return value;
    };
    const std::size_t zeros = std::min<std::size_t>(journal.size(), 8);
    if (std::all_of(journal.begin(), journal.begin() + static_cast<std::ptrdiff_t>(zeros), [](std::uint8_t b) { return b == 0; })) {
        return Recovery::none;
    }
    if (journal.size() < kShortest || !std::equal(kMark.begin(), kMark.end(), journal.begin())) return Recovery::undone;
    const std::uint64_t length = word(kMark.size() + 8);
    if (length < kShortest || length > journal.size()) return Recovery::undone;
    const std::size_t hashed = kMark.size() + 8;
    return word(kMark.size()) == XXH3_64bits(journal.data() + hashed, static_cast<std::size_t>(length) - hashed) ? Recovery::finished
                                                                                                               : Recovery::undone;
}

bool is_save_failure(const std::string& text) {
    const std::string marked = save_failure_text("\x01");
    const std::size_t reason = marked.find('\x01');
    return text.starts_with(marked.substr(0, reason)) && text.ends_with(marked.substr(reason + 1));
}

struct Edit {
    int sprite, x, y;
    std::uint8_t value;
};

// What an input asks for besides its image.
struct Plan {
    int current = 0;
    std::vector<Edit> edits;
    mode_t mode = kModes[0];
    int stopped_save = -1;  // which of the input's saves is stopped, if any
    std::size_t stop_call = 0;
    FuzzFileCalls::Stop how = FuzzFileCalls::Stop::killed;
    std::size_t written_first = 0;
};

// What the inputs of a process share.
class Session {
public:
    SpriteDocument& document() {
        if (!document_ || served_ == kInputsPerDocument) {
            document_ = std::make_unique<SpriteDocument>();
            served_ = 0;
        }
        ++served_;
        return *document_;
    }

    // The input's image, made by `recipe`, as a new file, watched, and no backup yet; it
    // becomes the original. A new file's memory costs the system several times what writing
    // the bytes does; so where the last input's backup was found to hold that input's image,
    // and is still that file, it becomes the new one: moved over the image's path and written
    // only where the two images may differ.
    void write_image(mode_t mode) {
        struct stat st {};
        if (verified_backup.inode != 0 && ::stat(backup.c_str(), &st) == 0 && stamp_of(st) == verified_backup) {
            if (::rename(backup.c_str(), path.c_str()) != 0) fail("cannot move the backup to " + path);
            write_over(path, file, changed_spans(original_recipe_, original.size(), recipe, file.size()));
            if (::chmod(path.c_str(), mode) != 0) fail("cannot set the permission bits of " + path);
        } else {
            write_new_file(path, file, mode);
            if (::unlink(backup.c_str()) != 0 && errno != ENOENT) fail("cannot remove the backup");
        }
        image_inode = calls.watch(path);
        verified_backup = {};
        copy_bytes(file, original);
        std::swap(original_recipe_, recipe);
    }

    FuzzFileCalls calls;  // installed for the whole process
    const std::string name = "image.smc";
    const std::string path = scratch_dir() + "/" + name;
    const std::string backup = backup_path(path);
    const std::string journal = journal_path(path);
    ino_t image_inode = 0;
    // The backup as it was when last found to hold the original image.
    struct Stamp {
        ino_t inode = 0;
        off_t size = 0;
        std::int64_t modified = 0, changed = 0;  // nanoseconds
        bool operator==(const Stamp&) const = default;
    } verified_backup;
    static Stamp stamp_of(const struct stat& st) {
        const auto nanoseconds = [](const timespec& t) { return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; };
        return {st.st_ino, st.st_size, nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
    }
    // The image as it must be now and as before the input's first save; as before and after
    // the save being stopped, as found after it and after opening it again; the journal.
    // Their memory is reused from input to input.
    std::vector<std::uint8_t> file, original, before, after, left, opened, journal_bytes;
    ImageRecipe recipe;  // of `file` as made

private:
    ImageRecipe original_recipe_;
    std::unique_ptr<SpriteDocument> document_;
    int served_ = 0;
};

// One input's opening and saves, on the session's document and files.
class Run {
public:
    Run(Session& session, const Plan& plan, const Layout& layout)
        : s_(session), plan_(plan), layout_(layout), document_(session.document()) {
        shown_.push_back(plan.current);
        for (const Edit& e : plan.edits) shown_.push_back(e.sprite);
    }

    void go() {
        open();
        // Unchanged sprites write the bytes they came from; one past the end comes out as
        // 0xFF, extending the file. The first save copies the file as it was.
        if (!save(0, false, "Save Sprite without edits") || !save(1, true, "Save All without edits")) return;
        edit();
        if (!save(2, false, "Save Sprite after edits") || !save(3, true, "Save All after edits")) return;
        expect(!document_.has_unsaved_changes(), "unsaved changes after Save All");
        reopen("opening the saved image again");
        expect_bank_shows(document_.bank(), s_.file, layout_.shift, true, shown_, "opening the saved image again");
        finish();
    }

private:
    void open() {
        test::FakeHost host;
        host.answer_yes = false;
        expect(document_.open(s_.path, host) == layout_.title_matches, "open answered No");
        expect(host.questions().size() == (layout_.title_matches ? 0u : 1u), "a title question only for another title");
        if (!layout_.title_matches) {
            expect(!document_.is_open(), "a refused image is not open");
            expect_image(s_.file, "a refused open");
            host.answer_yes = true;
            expect(document_.open(s_.path, host), "open answered Yes");
        }
        expect_bank_shows(document_.bank(), s_.file, layout_.shift, false, shown_, "the load");
        expect(!document_.has_unsaved_changes(), "unsaved changes right after the load");
    }

    void edit() {
        for (const Edit& e : plan_.edits) document_.bank()[static_cast<std::size_t>(e.sprite)].edit_pixels().at(e.x, e.y) = e.value;
        edits_in_bank_ = true;
    }

    // Save All or Save Sprite of the current sprite, as save number `save` of the input; false
    // when it was the one stopped, which ends the input.
    bool save(int save, bool all, const std::string& what) {
        // The file as the save must leave it: the model itself, unless the save is the one
        // stopped, whose checks need the file as before it too.
        const bool stopped = save == plan_.stopped_save;
        if (stopped) copy_bytes(s_.file, s_.after);
        std::vector<std::uint8_t>& want = stopped ? s_.after : s_.file;
        const std::size_t size_before = want.size();
        const SpriteBank& bank = document_.bank();
        if (!all) {
            encode_into(want, bank[static_cast<std::size_t>(plan_.current)].pixels(), plan_.current, layout_.shift);
        } else if (edits_in_bank_) {
            for (const Edit& e : plan_.edits) encode_into(want, bank[static_cast<std::size_t>(e.sprite)].pixels(), e.sprite, layout_.shift);
        }
        reference_padding(layout_, size_before, want);
        if (stopped) {
            stopped_save(save, all, what);
            return false;
        }
        test::FakeHost host;
        expect(all ? document_.save_all(host) : document_.save_sprite(plan_.current, host), what);
        expect(host.messages().empty() && host.questions().empty(), what, ": a message or question while saving");
        if (all) edits_in_bank_ = false;
        expect_image(s_.file, what);
        expect(expect_backup(what), what, ": no backup");
        expect_modes(what, true);
        return true;
    }

    // The image opened again, the input's last load: afterwards nothing may be left outside a
    // sprite's area, and the bank is checked whole.
    void reopen(const std::string& what) {
        test::FakeHost host;
        host.answer_yes = true;
        // An untitled image that the saves made longer keeps the layout it was opened with.
        expect(layout_of(s_.file).shift == layout_.shift, what, ": the saved image's size tells another layout");
        expect(document_.open(s_.path, host), what);
        edits_in_bank_ = false;
        expect(host.questions().size() == (layout_.title_matches ? 0u : 1u), what, ": a title question only for another title");
        last_notices_ = host.notices();
    }

    void finish() {
        // Once per input the image is read whole: a write that escaped the watch shows here.
        expect_file(s_.path, s_.file, "the input's saves and openings");
        expect(expect_backup("the input's saves"), "no backup after the input's saves");
        test::FakeHost host;
        expect(document_.close(host) && host.log.empty(), "closing");
        // The pixels the checks had the bank decode for the sprites shown go with the input,
        // which so frees what it allocated: libFuzzer runs an input again, to look for a leak,
        // whenever it allocated more than it freed. The next opening loads every record anew.
        for (const int sprite : shown_) document_.bank()[static_cast<std::size_t>(sprite)] = SpriteRecord{};
        // What a stopped save left was cleared by the next one, and closing removed the journal.
        for (const std::string& name : names_in(scratch_dir())) {
            expect(name == s_.name || name == backup_path(s_.name), "a file left beside the image: " + name);
        }
    }

    // The image holds `want`. Only the bytes written since the last check are read: the rest
    // are as that check found them, as long as the path names the same file.
    void expect_image(const std::vector<std::uint8_t>& want, const std::string& what) {
        const std::vector<ByteSpan> written = s_.calls.take_written();
        struct stat st {};
        expect(::stat(s_.path.c_str(), &st) == 0 && st.st_ino == s_.image_inode, what, ": the image is another file");
        const FileComparison got = compare_file(s_.path, want, written);
        if (got.same) return;
        fail("after " + what + " the image has " + std::to_string(got.size) + " bytes, not " + std::to_string(want.size()) +
             ", first difference at " + std::to_string(got.first_difference));
    }

    // Into `out`, the image as it is now: `last`, what it held at the last check, with the
    // bytes written since and those it grew by.
    void image_now(const std::vector<std::uint8_t>& last, std::vector<std::uint8_t>& out, const std::string& what) {
        std::vector<ByteSpan> written = s_.calls.take_written();
        struct stat st {};
        expect(::stat(s_.path.c_str(), &st) == 0 && st.st_ino == s_.image_inode, what, ": the image is another file");
        copy_bytes(last, out);
        out.resize(static_cast<std::size_t>(st.st_size));
        written.push_back({last.size(), out.size()});
        read_spans(s_.path, written, out);
    }

    // True when there is a backup; it holds the image as it was before the input's first save,
    // with the image's permission bits. It is read only when it is another file than at the
    // last check or was written since.
    bool expect_backup(const std::string& what) {
        struct stat st {};
        if (::stat(s_.backup.c_str(), &st) != 0) return false;
        expect((st.st_mode & 07777) == plan_.mode, what, ": the backup's permission bits");
        const Session::Stamp stamp = Session::stamp_of(st);
        if (stamp == s_.verified_backup) return true;
        expect_file(s_.backup, s_.original, what + ", on the backup");
        s_.verified_backup = stamp;
        return true;
    }

    // The image keeps its permission bits; the journal has no more of them than the image's
    // read and write bits, and `exact`ly those once the save that made it got past setting them.
    void expect_modes(const std::string& what, bool exact) {
        expect(mode_of(s_.path) == static_cast<int>(plan_.mode), what, ": the image's permission bits changed");
        const int journal = mode_of(s_.journal);
        const int most = static_cast<int>(plan_.mode & 0666);
        expect(journal == -1 || journal == most || (!exact && (journal & ~most) == 0), what, ": the journal's permission bits");
    }

    // The save stopped at the plan's call: the program ends there, what it holds open closes,
    // and nothing else of it reaches the files. The next opening, the input's last, must find
    // the image wholly as before that save or wholly as after it, and say so when it finished
    // or dropped the save; a save of the edits made again then clears what the stopped one left.
    void stopped_save(int save, bool all, const std::string& what) {
        std::swap(s_.file, s_.before);  // the model becomes what opening the image must leave
        const std::vector<std::uint8_t>& before = s_.before;
        const std::vector<std::uint8_t>& after = s_.after;
        const auto unsaved = [&] { return all ? document_.has_unsaved_changes() : document_.sprite_has_unsaved_changes(plan_.current); };
        const bool unsaved_before = unsaved();
        test::FakeHost host;
        host.save_answer = SaveAnswer::discard;
        s_.calls.stop_at(plan_.stop_call, plan_.how, plan_.written_first);
        const bool saved = all ? document_.save_all(host) : document_.save_sprite(plan_.current, host);
        const bool unsaved_left = unsaved();
        const test::Log messages = host.messages();
        expect(document_.close(host), what, " stopped: closing");
        s_.calls.resume();
        if (plan_.how == FuzzFileCalls::Stop::failing_disk) {
            // Still running, the program tells of a failed save and keeps its edits unsaved.
            if (saved) {
                expect(messages.empty() && !unsaved_left, what, " on a failing disk: a message or unsaved changes after it went through");
            } else {
                expect(messages.size() == 1 && is_save_failure(messages[0]), what, " on a failing disk: no word of the failure");
                expect(unsaved_left == unsaved_before, what, " on a failing disk: the unsaved changes");
            }
        }

        const bool journal_left = read_bytes(s_.journal, s_.journal_bytes);
        const Recovery recovery = journal_left ? recovery_for(s_.journal_bytes) : Recovery::none;
        image_now(before, s_.left, what + " stopped");
        expect_modes(what + " stopped", false);
        // The image is written only once the whole journal is on the disk.
        if (recovery == Recovery::undone) expect(s_.left == before, what, " stopped: the image written before its journal was whole");
        if (recovery == Recovery::none) expect(s_.left == before || s_.left == after, what, " stopped: a torn image without a journal");

        const std::string again = what + " stopped: opening the image again";
        copy_bytes(recovery == Recovery::finished ? after : recovery == Recovery::undone ? before : s_.left, s_.file);
        reopen(again);
        image_now(s_.left, s_.opened, again);
        if (s_.opened != s_.file) {
            fail(again + " leaves " +
                 (s_.opened == before ? "the image as before the save" : s_.opened == after ? "the whole save" : "a torn image") +
                 " where the journal called for " +
                 (recovery == Recovery::finished ? "the whole save" : recovery == Recovery::undone ? "none of it" : "no change"));
        }
        if (plan_.how == FuzzFileCalls::Stop::failing_disk && saved) expect(s_.file == after, what, " went through but is not whole");
        for (const Recovery r : {Recovery::finished, Recovery::undone, Recovery::left_alone}) {
            const std::string text = *recovery_text(r, s_.name);
            const bool told = std::find(last_notices_.begin(), last_notices_.end(), text) != last_notices_.end();
            expect(told == (r == recovery) && (!told || last_notices_.front() == text), again, ": the notice");
        }
        expect(mode_of(s_.journal) == -1, again, ": the journal is left");
        expect(expect_backup(again) || save == 0, again, ": the backup of the first save is gone");
        expect_bank_shows(document_.bank(), s_.file, layout_.shift, true, shown_, again);

        // A save that writes sprites clears what the stopped one left; Save Sprite always does.
        edit();
        this->save(kSaves, false, "Save Sprite after " + what + " stopped");
        this->save(kSaves, true, "Save All after " + what + " stopped");
        finish();
    }

    Session& s_;
    const Plan& plan_;
    const Layout layout_;
    SpriteDocument& document_;
    std::vector<int> shown_;  // the sprites the input saves: the window would show them
    bool edits_in_bank_ = false;
    test::Log last_notices_;  // of the last opening
};

}  // namespace
}  // namespace vornik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vornik;
    using namespace vornik::fuzz;
    static Session session;
    InputReader input({data, size});
    Plan plan;
    plan.current = input.pick(0, kSpriteCount - 1);
    plan.edits.resize(static_cast<std::size_t>(input.pick(0, kMaxEdits)));
    for (Edit& e : plan.edits) {
        e = {input.pick(0, kSpriteCount - 1), input.pick(0, PixelGrid::kWidth - 1), input.pick(0, PixelGrid::kHeight - 1),
             static_cast<std::uint8_t>(input.take(1))};
    }
    std::vector<std::uint8_t>& file = session.file;
    make_image(input, file, session.recipe);
    // Should the patches make a table that is followed, the model here no longer holds; the
    // sprite table target covers those images.
    if (read_sprite_table(file, layout_of(file).shift == 0 ? RomLayout::headered() : RomLayout::headerless()).table) return 0;
    plan.mode = kModes[input.pick(0, static_cast<int>(std::size(kModes)) - 1)];
    // Half the numbers stop none of the saves, 0 among them.
    if (const int stopped = input.pick(0, 2 * kSaves - 1); stopped >= kSaves) {
        plan.stopped_save = stopped - kSaves;
        plan.stop_call = static_cast<std::size_t>(input.pick(0, input.pick(0, 1) == 0 ? kShortSave - 1 : kLongestSave - 1));
        plan.how = input.pick(0, 1) == 0 ? FuzzFileCalls::Stop::killed : FuzzFileCalls::Stop::failing_disk;
        plan.written_first = input.take(3);
    }

    session.write_image(plan.mode);
    Run(session, plan, layout_of(file)).go();
    return 0;
}
