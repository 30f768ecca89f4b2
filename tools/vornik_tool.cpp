// vornik-tool: the command-line companion of the editor, for newcomers, scripts and tests.
// Exit status: 0 on success, 1 for a usage error, 2 for bad input or a failed write.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "rom/file_calls.h"
#include "rom/palette_reader.h"
#include "rom/sprite_catalogue.h"
#include "tools/export_command.h"
#include "tools/compiled_sample.h"
#include "tools/import_command.h"
#include "tools/catalogue_command.h"
#include "tools/sample_image.h"
#include "tools/standard_output.h"
#include "tools/write_file.h"

namespace vornik {
namespace {

constexpr int kUsageError = 1;
constexpr int kBadInput = 2;

// VORNIK_VERSION must be a string literal, since the compiler joins it to its neighbours.
constexpr std::string_view kVersion = "vornik-tool " VORNIK_VERSION "\n";

// print_program_help puts the summaries from commands() between this text and kProgramOutro, so a
// new command needs no change here.
constexpr std::string_view kProgramIntro =
    "Usage: vornik-tool COMMAND [ARGUMENTS]\n"
    "       vornik-tool -h | --help | --version\n"
    "\n"
    "The command-line companion of Vornik, the editor of EarthBound's overworld\n"
    "sprites.\n"
    "\n"
    "Commands:\n";

constexpr std::string_view kProgramOutro =
    "\n"
    "Give -h or --help after a command to read more about it.\n";

// Kept apart because it ends both the program's help and the help of each command.
constexpr std::string_view kExitStatus =
    "\n"
    "Exit status:\n"
    "  0  success\n"
    "  1  the command line is wrong\n"
    "  2  a file cannot be read or written, an image or a picture is refused, or\n"
    "     standard output fails\n";

// What follows the command's name, already sorted by run_command: flags holds options the command
// lists, operands the rest in their order. A flag given twice is stored twice, which makes no
// difference to has().
struct Arguments {
    std::vector<std::string> operands;
    std::vector<std::string> flags;

    bool has(std::string_view flag) const { return std::find(flags.begin(), flags.end(), flag) != flags.end(); }
};

// One row of the table that drives the program: run() matches the name, print_program_help prints
// the summary, and run_command checks options against flags before it calls the function.
struct Command {
    std::string_view name;
    std::string_view summary;  // its line in the program's help
    std::string_view help;
    std::vector<std::string_view> flags;  // beside -h, --help and --version
    // Called with options already checked, but not the number of operands: each of these functions
    // counts its own.
    int (*run)(const Arguments&, StandardOutput&);
};

// Points to the command's help, or to the program's when command is empty: "export" gives
// 'vornik-tool export --help', "" gives 'vornik-tool --help'. Returns the exit status, so that a
// caller can report and leave in one statement.
int usage_error(const std::string& text, std::string_view command) {
    const std::string prefix = command.empty() ? "" : std::string(command) + " ";
    std::fprintf(stderr, "vornik-tool: %s\nTry 'vornik-tool %s--help'.\n", text.c_str(), prefix.c_str());
    return kUsageError;
}

int run_sample(const Arguments& args, StandardOutput&) {
    if (args.operands.size() != 1) return usage_error("sample takes one FILE", "sample");
    const std::string& path = args.operands[0];
    const RomLayout layout = args.has("--no-header") ? RomLayout::headerless() : RomLayout::headered();
    const bool force = args.has("--force");
    // Both kinds of image honour the layout and the overwrite permission, and both end in an
    // IoResult, so one check serves them.
    if (IoResult written = args.has("--compiled") ? write_file(path, make_compiled_sample_image(layout), force)
                                                  : write_sample_image(path, force, layout);
        !written) {
        // An existing file gets its own message because the user can settle it with --force; other
        // failures give the system's reason.
        if (written.error_number == EEXIST) {
            std::fprintf(stderr, "vornik-tool: %s: already exists; give --force to replace it\n", path.c_str());
        } else {
            std::fprintf(stderr, "vornik-tool: %s: cannot be written: %s\n", path.c_str(), written.reason.c_str());
        }
        return kBadInput;
    }
    return 0;
}

int run_catalogue(const Arguments& args, StandardOutput& out) {
    if (args.operands.size() > 1) return usage_error("catalogue takes at most one ROM", "catalogue");
    // Settled before the plain listing, because --groups needs a ROM, while without it a missing
    // ROM means the built-in catalogue.
    if (args.has("--groups")) {
        if (args.operands.empty()) return usage_error("catalogue --groups takes a ROM", "catalogue");
        return list_image_groups(args.operands[0], out);
    }
    if (args.operands.empty()) {
        out.write("# the built-in catalogue: " + std::to_string(kSpriteCount) + " sprites\n");
        for (std::size_t i = 0; i < kSpriteCount; ++i) {
            char line[64];
            // The longest line fits: 4 characters of index, 10 of offset and at most 11 for each
            // of three ints make 47, and four tabs and a newline bring it to 52.
            std::snprintf(line, sizeof line, "%zu\t0x%06X\t%d\t%d\t%d\n", i, static_cast<unsigned>(kCatalogue.rom_offset[i]),
                          kCatalogue.width_tiles[i], kCatalogue.height_tiles[i], kCatalogue.palette_slot[i]);
            // Leaving early with status 0 loses nothing: the error is kept in out, and finish
            // turns the status into 2.
            if (!out.write(line)) break;
        }
        return 0;
    }
    return list_image_sprites(args.operands[0], out);
}

int run_export(const Arguments& args, StandardOutput&) {
    if (args.operands.size() != 2) return usage_error("export takes a ROM and a DIR", "export");
    return export_sprites(args.operands[0], args.operands[1], args.has("--force"));
}

int run_import(const Arguments& args, StandardOutput& out) {
    if (args.operands.size() != 2) return usage_error("import takes a ROM and a DIR", "import");
    return import_sprites(args.operands[0], args.operands[1], args.has("--dry-run"), out);
}

// Built on the first call and kept for the rest of the run, so the references that run() and
// run_command hold stay valid. The order of the rows is the order in the program's help. A flag
// must be listed in its row as well as asked for with has(): run_command refuses one that isn't
// listed, so has() could never find it.
const std::vector<Command>& commands() {
    static const std::vector<Command> table = {
        {"sample",
         "sample [--force] [--no-header] [--compiled] FILE\n"
         "                             write a sample image to try the editor on",
         "Usage: vornik-tool sample [--force] [--no-header] [--compiled] FILE\n"
         "\n"
         "Writes a made-up image in the headered .smc layout (3 MiB and a 512-byte\n"
         "header) that the editor opens like a game image: the game's own sprite table,\n"
         "and every sprite shows its number over stripes of all sixteen colours. With\n"
         "--no-header the image has no copier header, as a .sfc image. With --compiled\n"
         "it has 4 MiB, laid out as the tools that build modified images lay one out:\n"
         "the table moved to new space and every group's frames stored anew. An\n"
         "existing FILE is left alone unless --force is given.\n",
         {"--force", "--no-header", "--compiled"}, run_sample},
        {"catalogue", "catalogue [--groups] [ROM] list the sprites, or those of an image",
         "Usage: vornik-tool catalogue [ROM]\n"
         "       vornik-tool catalogue --groups ROM\n"
         "\n"
         "Without ROM, prints the 1144 sprites of the built-in catalogue, one a line,\n"
         "tab-separated: index, file offset of the first tile (with the copier header),\n"
         "width and height in 8 x 8 tiles, palette slot. With ROM, prints the sprites as\n"
         "the editor numbers them in that image: from its own sprite table when it can\n"
         "be followed, else from the catalogue; the first line says which. The columns\n"
         "are then index, file offset, width, height, palette number and, from a table,\n"
         "the groups that use the sprite (group:pointer, :m where drawn mirrored).\n"
         "With --groups, prints the image's sprite groups instead, one a line: id, name,\n"
         "width x height in pixels, palette, and the sprite each of its pointers names,\n"
         "with m after it where the game draws it mirrored. An image without a sprite\n"
         "table that can be followed has none; the first line says which.\n",
         {"--groups"}, run_catalogue},
        {"export", "export [--force] ROM DIR   write every sprite of an image as DIR/NNNN.png",
         "Usage: vornik-tool export [--force] ROM DIR\n"
         "\n"
         "Writes each sprite of the image ROM as DIR/NNNN.png (NNNN its four-digit\n"
         "number): an 8-bit indexed PNG whose pixel values are the sprite's colour\n"
         "indices and whose 16-entry palette is the sprite's own. DIR is created if it\n"
         "does not exist. The image is only read, with or without the 512-byte copier\n"
         "header. An image without the title \"EARTH BOUND\" is refused unless --force is\n"
         "given; then its size tells whether it has the header.\n",
         {"--force"}, run_export},
        {"import", "import [--dry-run] ROM DIR write DIR/NNNN.png back into the sprites",
         "Usage: vornik-tool import [--dry-run] ROM DIR\n"
         "\n"
         "Reads each DIR/NNNN.png, as export names them, as the picture of sprite NNNN,\n"
         "and writes the sprites whose pictures differ into the image ROM, changing no\n"
         "other byte; other files are ignored and named in the summary. A picture must\n"
         "have its sprite's size, and every pixel's colour must lie within 7 in each\n"
         "channel of a colour of the sprite's palette: the nearest such colour wins, a\n"
         "fully transparent pixel is colour 0, and a palette picture keeps its own index\n"
         "wherever that colour matches. Every file is checked first; if one fails, the\n"
         "errors name its first wrong pixels and nothing is written. Before the first\n"
         "write the image is copied, as it is, to ROM.bak beside it; when no sprite\n"
         "changes, nothing is written. The image may have the 512-byte copier header or\n"
         "not; one without the title \"EARTH BOUND\" is refused. With --dry-run the\n"
         "pictures are only checked. The last line sums up: sprites changed, unchanged,\n"
         "files ignored.\n",
         {"--dry-run"}, run_import},
    };
    return table;
}

bool is_help(std::string_view arg) { return arg == "-h" || arg == "--help"; }

// The results of write are ignored on purpose: after one failure the later writes do nothing, and
// finish reports the error.
int print_program_help(StandardOutput& out) {
    out.write(kProgramIntro);
    for (const Command& command : commands()) {
        out.write("  ");
        out.write(command.summary);
        out.write("\n");
    }
    out.write(kProgramOutro);
    out.write(kExitStatus);
    return 0;
}

// Options may stand anywhere after the command, up to a "--" after which all are operands.
int run_command(const Command& command, int argc, char** argv, StandardOutput& out) {
    Arguments args;
    bool options_end = false;
    // argv[0] is the program and argv[1] the command, which run() has already matched.
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // A lone "-" is an operand, and so is everything after "--": 'sample -- --force' writes a
        // file named --force.
        const bool is_option = !options_end && arg.size() > 1 && arg[0] == '-';
        if (!is_option) {
            args.operands.push_back(arg);
        } else if (arg == "--") {
            // A second "--" doesn't get here, since is_option is false by then; it becomes an
            // operand.
            options_end = true;
        } else if (is_help(arg)) {
            // Help and version answer at once, without running the command, so what stands before
            // them matters and what follows doesn't: 'export --bad -h' is a usage error, 'export
            // -h --bad' prints the help.
            out.write(command.help);
            out.write(kExitStatus);
            return 0;
        } else if (arg == "--version") {
            out.write(kVersion);
            return 0;
        } else if (std::find(command.flags.begin(), command.flags.end(), arg) != command.flags.end()) {
            args.flags.push_back(arg);
        } else {
            return usage_error("unknown option '" + arg + "'", command.name);
        }
    }
    // Reached once every argument has been accepted, so a mistyped option at the end of the line
    // still stops a command before it touches a file.
    return command.run(args, out);
}

// Decides by the first argument alone: after --help or --version here, the rest of the line is not
// looked at.
int run(int argc, char** argv, StandardOutput& out) {
    if (argc < 2) return usage_error("no command given", "");
    const std::string_view first = argv[1];
    if (is_help(first)) return print_program_help(out);
    // The comma drops write's result; a failed write is left to finish, as in the help.
    if (first == "--version") return out.write(kVersion), 0;
    for (const Command& command : commands()) {
        if (command.name == first) return run_command(command, argc, argv, out);
    }
    // Known options have returned by now. A lone "-" or an empty argument is treated as a command
    // name and gets the message below.
    if (first.size() > 1 && first[0] == '-') return usage_error("unknown option '" + std::string(first) + "'", "");
    return usage_error("unknown command '" + std::string(first) + "'", "");
}

}  // namespace
}  // namespace vornik

int main(int argc, char** argv) {
    // Has to come before the first output, so that the whole stream is written in one mode.
    vornik::write_standard_streams_as_bytes();
    vornik::StandardOutput out;
    try {
        // run is evaluated first, as the argument, and finish then flushes what it wrote. An error
        // that shows up as late as that flush still changes the exit status.
        return out.finish(vornik::run(argc, argv, out));
    } catch (const std::exception& e) {
        // Expected failures come back as a status; this is for what is thrown instead, such as
        // std::bad_alloc while an image is being built.
        std::fprintf(stderr, "vornik-tool: %s\n", e.what());
        return 2;
    }
}
