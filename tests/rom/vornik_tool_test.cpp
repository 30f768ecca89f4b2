// Runs the built vornik-tool as a user would.

#include <zlib.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

#include "rom/file_calls.h"
#include "rom/palette_reader.h"
#include "rom/rom_open.h"
#include "rom/rom_texts.h"
#include "tests/support/files.h"
#include "tests/support/sample_file.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"
#include "tools/compiled_sample.h"
#include "tools/sample_image.h"

namespace vornik {
namespace {

using ToolRun = test::ProgramRun;

// Standard output goes to a file in `dir` unless `stdout_path` names another place.
ToolRun run_tool(const std::string& arguments, const test::TempDir& dir, const std::string& stdout_path = "") {
    return test::run_program(VORNIK_TOOL, arguments, dir, stdout_path);
}

// The parts of an 8-bit indexed PNG a test looks at, read with zlib.
struct Png {
    int width = 0, height = 0;
    std::vector<std::uint8_t> palette;  // RGB triples
    std::vector<std::uint8_t> alphas;   // the tRNS chunk: alpha of the first entries
    std::vector<std::uint8_t> pixels;   // one index per pixel
};

// PNG keeps its integers with the highest byte first, so 00 00 01 00 reads as 256. The first byte
// is widened before its shift because a byte of 0x80 or more moved up by 24 bits does not fit an
// int; the other three do.
std::uint32_t be32(const std::uint8_t* p) { return std::uint32_t{p[0]} << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

// Walks the chunks that follow the 8-byte signature, gathers the parts a test needs, and inflates
// the picture data once the walk is over. The checks are EXPECT because the ASSERT macros return
// without a value and so can't stand in a function that returns a Png; a failed check is recorded
// and decoding goes on.
Png decode_png(const std::vector<std::uint8_t>& file) {
    Png png;
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(file.size() > 8 && std::memcmp(file.data(), kSignature, 8) == 0);
    std::vector<std::uint8_t> packed;
    // A chunk takes at least 12 bytes even with no data: 4 of length, 4 of type and 4 of checksum.
    // The walk ends when fewer are left.
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = be32(&file[at]);
        const std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
        const std::uint8_t* data = &file[at + 8];
        // The checksum covers the type and the data but not the length, hence 4 bytes more than
        // the data, starting at the type. The stored value comes right after the data.
        EXPECT_EQ(crc32(0, &file[at + 4], length + 4), be32(data + length)) << type;
        if (type == "IHDR") {
            png.width = static_cast<int>(be32(data));
            png.height = static_cast<int>(be32(data + 4));
            EXPECT_EQ(data[8], 8) << "bit depth";
            EXPECT_EQ(data[9], 3) << "indexed colour";
        } else if (type == "PLTE") {
            png.palette.assign(data, data + length);
        } else if (type == "tRNS") {
            png.alphas.assign(data, data + length);
        } else if (type == "IDAT") {
            // A writer may split the picture over several IDAT chunks, which together form one
            // zlib stream, so they are joined before anything is inflated.
            packed.insert(packed.end(), data, data + length);
        }
        at += 12 + length;
    }
    // Each row carries a filter byte ahead of its indices: a picture of 32 x 48 inflates to 33 *
    // 48 = 1584 bytes.
    std::vector<std::uint8_t> raw(static_cast<std::size_t>((png.width + 1) * png.height));
    // uncompress takes the room available in raw_size and leaves there the number of bytes
    // written, so the comparison after it notices a stream that is too short.
    uLongf raw_size = raw.size();
    EXPECT_EQ(uncompress(raw.data(), &raw_size, packed.data(), packed.size()), Z_OK);
    EXPECT_EQ(raw_size, raw.size());
    for (int y = 0; y < png.height; ++y) {
        // Rows are width + 1 bytes apart. With filter type 0 the bytes after the first are the
        // colour indices themselves, and they are copied without the filter byte.
        const auto row = raw.begin() + y * (png.width + 1);
        EXPECT_EQ(*row, 0) << "the writer leaves rows unfiltered";
        png.pixels.insert(png.pixels.end(), row + 1, row + 1 + png.width);
    }
    return png;
}

// Every test gets a new fixture, with its own directory and a sample image written there by the
// tool itself. If that first run fails, the ASSERT in SetUp keeps the test body from running.
class VornikTool : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(run_tool("sample " + sample_, dir_).status, 0); }

    // Must stay ahead of sample_ and out_: members are initialised in the order they are declared,
    // and both paths are made from it.
    test::TempDir dir_;
    std::string sample_ = dir_.file("x.smc");
    std::string out_ = dir_.file("out");
};

TEST_F(VornikTool, ExportWritesEverySpriteAsItsColourIndices) {
    const ToolRun run = run_tool("export " + sample_ + " " + out_, dir_);
    ASSERT_EQ(run.status, 0) << run.err;
    // A default-made directory_iterator is the end of any listing, so the distance is the number
    // of entries in the directory.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out_), std::filesystem::directory_iterator()),
              kSampleSpriteCount + 1)
        << "every picture and sprites.tsv";
    // 1145 is the last of the 1146 sprites in the sample's own table and lies past the 1144 of the
    // built-in catalogue, so its picture can only come from the table.
    for (int i : {0, 18, 104, 106, 107, 1145}) {
        SCOPED_TRACE(i);
        char name[16];
        // Numbers are padded to four digits: 18 gives "/0018.png", 9 characters and the final null
        // in a buffer of 16.
        std::snprintf(name, sizeof name, "/%04d.png", i);
        const Png png = decode_png(test::read_whole_file(out_ + name));
        const ListedSprite& sprite = test::sample_table().sprites[static_cast<std::size_t>(i)];
        // The size is asserted, not just expected, because the loops below index the pixels by it.
        // A tile is 8 pixels each way.
        ASSERT_EQ(png.width, 8 * sprite.width_tiles);
        ASSERT_EQ(png.height, 8 * sprite.height_tiles);
        const PixelGrid picture = sample_sprite_picture(i);
        for (int y = 0; y < png.height; ++y) {
            for (int x = 0; x < png.width; ++x) {
                ASSERT_EQ(png.pixels[static_cast<std::size_t>(y * png.width + x)], picture.at(x, y)) << x << "," << y;
            }
        }
        // 16 colours of three bytes each; the assertion keeps the indexing below within the
        // palette.
        ASSERT_EQ(png.palette.size(), 48u);
        // Palette entries past the end of a tRNS chunk are opaque, so a single 0 hides colour 0
        // and leaves the other 15 solid.
        EXPECT_EQ(png.alphas, std::vector<std::uint8_t>{0}) << "only colour 0 is see-through";
        const int number = sprite.palette;
        EXPECT_EQ(png.palette[0], 0);
        for (int c = 1; c < 16; ++c) {
            const int word = sample_palette_word(number, c);
            // A palette word has red in its lowest five bits and blue in bits 10 to 14. Times 8, a
            // level of 0 to 31 becomes 0 to 248: the word 0x7C1F gives 248 for both.
            EXPECT_EQ(png.palette[static_cast<std::size_t>(3 * c)], (word & 31) * 8) << "colour " << c;
            EXPECT_EQ(png.palette[static_cast<std::size_t>(3 * c + 2)], (word >> 10 & 31) * 8) << "colour " << c;
        }
    }
}

TEST_F(VornikTool, ExportOnlyReadsTheImage) {
    namespace fs = std::filesystem;
    // Without write permission, an ordinary user's export would fail if it opened the image for
    // writing. The times and bytes compared below also show a rewrite that got through.
    fs::permissions(sample_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    FileStatus before, after;
    ASSERT_EQ(path_status(sample_.c_str(), before, true), 0);
    const auto bytes = test::read_whole_file(sample_);
    ASSERT_EQ(run_tool("export " + sample_ + " " + out_, dir_).status, 0);
    ASSERT_EQ(path_status(sample_.c_str(), after, true), 0);
    EXPECT_EQ(after.modified_nanoseconds, before.modified_nanoseconds);
    EXPECT_EQ(after.modified_seconds, before.modified_seconds);
    EXPECT_EQ(test::read_whole_file(sample_), bytes);
}

TEST_F(VornikTool, ExportRefusesAnotherTitleUnlessForced) {
    auto image = test::read_whole_file(sample_);
    // One changed letter is enough for the title not to match. The offset serves as it is because
    // this sample has a header; an image without one needs file_offset, as in the header test
    // below.
    image[kTitleOffset] = 'e';
    test::write_whole_file(sample_, image);
    const ToolRun refused = run_tool("export " + sample_ + " " + out_, dir_);
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find(sample_ + ": This doesn't look like an EarthBound ROM."), std::string::npos) << refused.err;
    // The refusal has to come before any output: not even the directory may be left behind.
    EXPECT_FALSE(std::filesystem::exists(out_));
    EXPECT_EQ(run_tool("export --force " + sample_ + " " + out_, dir_).status, 0);
}

// Every file in `dir`, by name.
std::map<std::string, std::vector<std::uint8_t>> files_in(const std::string& dir) {
    // A directory is listed in no fixed order. Keyed by name, two exports compare equal whenever
    // their names and contents do.
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        files[entry.path().filename().string()] = test::read_whole_file(entry.path().string());
    }
    return files;
}

TEST_F(VornikTool, ExportReadsImagesWithOrWithoutTheHeaderAlike) {
    ASSERT_EQ(run_tool("export " + sample_ + " " + out_, dir_).status, 0);
    const auto headered = files_in(out_);
    // The count is checked first, since two exports that both stopped early could still equal each
    // other.
    ASSERT_EQ(headered.size(), std::size_t{kSampleSpriteCount + 1});

    const std::string sfc = dir_.file("x.sfc");
    ASSERT_EQ(run_tool("sample --no-header " + sfc, dir_).status, 0);
    EXPECT_EQ(test::read_whole_file(sfc), make_sample_image(RomLayout::headerless()));
    // Without its title, the image's size tells that it has no header.
    const std::string untitled = dir_.file("untitled.sfc");
    auto image = test::read_whole_file(sfc);
    image[RomLayout::headerless().file_offset(kTitleOffset)] = 'e';
    test::write_whole_file(untitled, image);
    for (const std::string& arguments : {sfc, "--force " + untitled}) {
        SCOPED_TRACE(arguments);
        // The length of the arguments tells the two output directories apart: the second is 15
        // characters longer, 8 for "--force " and 7 for the longer file name.
        const std::string out = dir_.file("out-" + std::to_string(arguments.size()));
        const ToolRun run = run_tool("export " + arguments + " " + out, dir_);
        ASSERT_EQ(run.status, 0) << run.err;
        // Compared inside EXPECT_TRUE so that a failure doesn't print the bytes of all the
        // pictures, as EXPECT_EQ would.
        EXPECT_TRUE(files_in(out) == headered) << "the pictures and the sprites' places alike";
    }
}

TEST_F(VornikTool, StatusAndMessagesForBadUseAndBadInput) {
    struct Case {
        std::string arguments;
        int status;
        std::string in_err;
    };
    const std::string missing = dir_.file("missing.smc");
    // Status 1 stands for a command line the tool can't accept, 2 for a file it can't use. The
    // "already exists" case relies on SetUp having written the sample.
    const Case cases[] = {
        {"", 1, "no command"},
        {"frobnicate", 1, "unknown command"},
        {"export " + sample_, 1, "export takes"},
        {"catalogue --force", 1, "unknown option '--force'"},
        {"sample " + sample_, 2, sample_ + ": already exists"},
        {"export " + missing + " " + out_, 2, missing + ": cannot be read: No such file or directory"},
        {"export " + dir_.file("") + " " + out_, 2, dir_.file("") + ": cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ToolRun run = run_tool(c.arguments, dir_);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.in_err), std::string::npos) << run.err;
        // Errors go to standard error alone, so output sent to a file or a pipe never holds a
        // message in place of data.
        EXPECT_TRUE(run.out.empty());
    }
}

TEST_F(VornikTool, HelpAndVersionOnTheToolAndEachCommand) {
    for (const std::string command : {"", "sample", "catalogue", "export", "import"}) {
        SCOPED_TRACE(command);
        const std::string prefix = command.empty() ? "" : command + " ";
        for (const char* flag : {"--help", "-h"}) {
            // The extra operand shows that a help flag is answered before the operands are judged.
            const ToolRun help = run_tool(prefix + flag + " ignored-operand", dir_);
            EXPECT_EQ(help.status, 0);
            // rfind with position 0 can match only at the very start, which makes it a "starts
            // with" check that doesn't search the whole text. The catalogue tests use it too.
            EXPECT_EQ(help.out.rfind("Usage: vornik-tool " + (command.empty() ? "COMMAND" : command), 0), 0u) << help.out;
            EXPECT_NE(help.out.find("Exit status:\n  0 "), std::string::npos) << help.out;
            EXPECT_TRUE(help.err.empty()) << help.err;
            // It fits a terminal of 80 columns.
            for (std::size_t start = 0, end; (end = help.out.find('\n', start)) != std::string::npos; start = end + 1) {
                // The difference leaves out the newline, so a line of exactly 80 characters
                // passes.
                EXPECT_LE(end - start, 80u) << help.out.substr(start, end - start);
            }
        }
        const ToolRun version = run_tool(prefix + "--version", dir_);
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.out, "vornik-tool " VORNIK_VERSION "\n");
    }
    // The newline and two spaces tie the match to a line that lists the command, not to a mention
    // within a sentence.
    EXPECT_NE(run_tool("--help", dir_).out.find("\n  catalogue "), std::string::npos);
}

#ifdef __linux__
TEST_F(VornikTool, AFailedWriteToStandardOutputIsReported) {
    for (const char* arguments : {"catalogue", "--help", "export --version"}) {
        SCOPED_TRACE(arguments);
        // Every write to /dev/full fails for lack of space, a device Linux provides, hence the
        // #ifdef. Output that is lost must turn the status to 2 even where the command would have
        // ended with 0.
        const ToolRun run = run_tool(arguments, dir_, "/dev/full");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "vornik-tool: standard output: No space left on device\n");
    }
}
#endif

TEST_F(VornikTool, OperandsAfterADoubleDashAreNeverOptions) {
    const std::string dashed = dir_.file("-x.smc");
    ASSERT_EQ(run_tool("sample -- " + dashed, dir_).status, 0);
    EXPECT_EQ(test::read_whole_file(dashed), make_sample_image());
    // Without the double dash, a name that starts with a dash is taken for options and ends as bad
    // use.
    EXPECT_EQ(run_tool("sample -x.smc", dir_).status, 1);
}

TEST_F(VornikTool, SampleForceReplacesAFile) {
    // The sample from SetUp is overwritten with three bytes, so a command that left the existing
    // file alone could not pass.
    test::write_whole_file(sample_, {1, 2, 3});
    ASSERT_EQ(run_tool("sample --force " + sample_, dir_).status, 0);
    EXPECT_EQ(test::read_whole_file(sample_), make_sample_image());
}

TEST_F(VornikTool, SampleCompiledWritesTheCompiledLayoutWithOrWithoutTheHeader) {
    for (const RomLayout layout : {RomLayout::headered(), RomLayout::headerless()}) {
        // Each layout gets a file name of its own; the second run would otherwise meet the first
        // one's file, which sample refuses to replace without --force.
        const std::string path = dir_.file(layout.has_header() ? "compiled.smc" : "compiled.sfc");
        ASSERT_EQ(run_tool(std::string("sample --compiled ") + (layout.has_header() ? "" : "--no-header ") + path, dir_).status, 0);
        EXPECT_EQ(test::read_whole_file(path), make_compiled_sample_image(layout));
    }
}

TEST_F(VornikTool, CatalogueListsEverySprite) {
    const ToolRun run = run_tool("catalogue", dir_);
    ASSERT_EQ(run.status, 0);
    // One heading line and one line for each sprite.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1 + 1144);
    EXPECT_EQ(run.out.rfind("# the built-in catalogue: 1144 sprites\n0\t0x110200\t4\t6\t0\n", 0), 0u);
    // The newline in front ties the match to the start of a line: a bare "107" would also be found
    // at the end of 1107.
    EXPECT_NE(run.out.find("\n107\t0x11DD00\t6\t4\t4\n"), std::string::npos);
    EXPECT_NE(run.out.find("\n1143\t0x154740\t2\t2\t0\n"), std::string::npos);
}

// With an image: the list the editor follows in it, and from a table the groups of each sprite.
TEST_F(VornikTool, CatalogueOfAnImageSaysWhichListItFollows) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> image;
        std::string first_lines;
        std::size_t lines;
    };
    std::vector<std::uint8_t> broken = make_sample_image();
    // Flipping a bit changes the byte whatever it held, so the reference is sure to disagree.
    broken[RomLayout::headered().file_offset(0x200 + 0x1DF9 + 1)] ^= 0x40;  // one code reference names another place
    // A table that fails its checks is replaced by the built-in catalogue, with the reason in the
    // heading and no groups on the sprite lines. Sprite 0 still ends in 5 there, not in the 0 it
    // has when no image is given, so the image counts even then.
    const Case cases[] = {
        {"the sample", make_sample_image(),
         "# the image's own sprite table: 1146 sprites\n0\t0x110200\t4\t6\t5\t7:4 7:5:m\n", 1 + 1146},
        {"a broken table", broken,
         "# the built-in catalogue: 1144 sprites; " + table_fault_text(TableFault::code_references_disagree) +
             "\n0\t0x110200\t4\t6\t5\n",
         1 + 1144},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir_.file("listed.smc");
        test::write_whole_file(path, c.image);
        const ToolRun run = run_tool("catalogue " + path, dir_);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out.rfind(c.first_lines, 0), 0u) << run.out.substr(0, 200);
        EXPECT_EQ(static_cast<std::size_t>(std::count(run.out.begin(), run.out.end(), '\n')), c.lines);
    }
}

// --groups: a line for each group of a followed table, and none from the catalogue.
TEST_F(VornikTool, CatalogueGroupsListsEachGroupWithTheSpritesOfItsPointers) {
    const std::string path = dir_.file("groups.smc");
    test::write_whole_file(path, make_sample_image());
    const ToolRun run = run_tool("catalogue --groups " + path, dir_);
    ASSERT_EQ(run.status, 0) << run.err;
    // The plain listing gives the groups of a sprite; this one turns that round and gives the
    // sprites of a group, in the order of its pointers. A sprite can stand there twice, as 96 and
    // 96m do.
    EXPECT_EQ(run.out.rfind("# the image's own sprite table: 464 groups\n"
                            "0\tNone\t16x24\t5\t96 96m 97m 98m 95 103 97 98 101m 102m 99m 100m 99 100 101 102\n"
                            "1\tNess\t16x24\t5\t96 96m",
                            0),
              0u)
        << run.out.substr(0, 300);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1 + 464);

    std::vector<std::uint8_t> broken = make_sample_image();
    broken[RomLayout::headered().file_offset(0x200 + 0x1DF9 + 1)] ^= 0x40;
    test::write_whole_file(path, broken);
    // The whole output is compared: with no table to follow, the heading is all there is.
    EXPECT_EQ(run_tool("catalogue --groups " + path, dir_).out,
              "# the built-in catalogue: no sprite groups; " + table_fault_text(TableFault::code_references_disagree) + "\n");
    // Groups come only from an image's table, so asking for them without an image is bad use.
    EXPECT_EQ(run_tool("catalogue --groups", dir_).status, 1);
}

}  // namespace
}  // namespace vornik
