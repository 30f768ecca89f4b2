// vornik-tool: the command-line companion of the editor, for newcomers, scripts and tests.
// Exit status: 0 on success, 1 for a usage error, 2 for bad input.

#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "rom/palette_reader.h"
#include "rom/sprite_catalogue.h"
#include "tools/export_command.h"
#include "tools/sample_image.h"

namespace vornik {
namespace {

constexpr int kUsageError = 1;
constexpr int kBadInput = 2;

constexpr const char* kProgramHelp =
    "Usage: vornik-tool COMMAND [ARGUMENTS]\n"
    "\n"
    "The command-line companion of Vornik, the editor of EarthBound's overworld sprites.\n"
    "\n"
    "Commands:\n"
    "  sample [--force] FILE      write a sample image to try the editor on\n"
    "  catalogue                  list the 1144 sprites the editor knows\n"
    "  export [--force] ROM DIR   write every sprite of an image as DIR/NNNN.png\n"
    "\n"
    "Give --help after a command to read more about it.\n";

constexpr const char* kSampleHelp =
    "Usage: vornik-tool sample [--force] FILE\n"
    "\n"
    "Writes a made-up image in the headered .smc layout (3 MiB and a 512-byte header) that\n"
    "the editor opens like a game image: every sprite shows its number over stripes of all\n"
    "sixteen colours. An existing FILE is left alone unless --force is given.\n";

constexpr const char* kCatalogueHelp =
    "Usage: vornik-tool catalogue\n"
    "\n"
    "Prints the 1144 sprites, one a line, tab-separated: index, file offset of the first tile,\n"
    "width and height in 8 x 8 tiles, palette slot.\n";

constexpr const char* kExportHelp =
    "Usage: vornik-tool export [--force] ROM DIR\n"
    "\n"
    "Writes each sprite of the image ROM as DIR/NNNN.png (NNNN its four-digit number): an\n"
    "8-bit indexed PNG whose pixel values are the sprite's colour indices and whose 16-entry\n"
    "palette is the sprite's own. DIR is created if it does not exist. The image is only read.\n"
    "An image without the title \"EARTH BOUND\" is refused unless --force is given.\n";

int usage_error(const std::string& text, const char* command) {
    std::fprintf(stderr, "vornik-tool: %s\n", text.c_str());
    std::fprintf(stderr, "Try 'vornik-tool %s--help'.\n", command ? (std::string(command) + " ").c_str() : "");
    return kUsageError;
}

struct Arguments {
    std::vector<std::string> operands;
    bool force = false;
    bool help = false;
};

// Options may stand anywhere after the command; false, with a message, for an unknown one.
bool parse(int argc, char** argv, bool takes_force, Arguments& out, const char* command, int& status) {
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            out.help = true;
        } else if (arg == "--force" && takes_force) {
            out.force = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            status = usage_error("unknown option '" + arg + "'", command);
            return false;
        } else {
            out.operands.push_back(arg);
        }
    }
    return true;
}

int run_sample(const Arguments& args) {
    if (args.help) return std::fputs(kSampleHelp, stdout), 0;
    if (args.operands.size() != 1) return usage_error("sample takes one FILE", "sample");
    const std::string& path = args.operands[0];
    struct stat st {};
    if (!args.force && ::lstat(path.c_str(), &st) == 0) {
        std::fprintf(stderr, "vornik-tool: %s: already exists; give --force to replace it\n", path.c_str());
        return kBadInput;
    }
    if (IoResult written = write_sample_image(path, args.force); !written) {
        std::fprintf(stderr, "vornik-tool: %s: cannot be written: %s\n", path.c_str(), written.reason.c_str());
        return kBadInput;
    }
    return 0;
}

int run_catalogue(const Arguments& args) {
    if (args.help) return std::fputs(kCatalogueHelp, stdout), 0;
    if (!args.operands.empty()) return usage_error("catalogue takes no arguments", "catalogue");
    for (std::size_t i = 0; i < kSpriteCount; ++i) {
        std::printf("%zu\t0x%06X\t%d\t%d\t%d\n", i, static_cast<unsigned>(kCatalogue.rom_offset[i]),
                    kCatalogue.width_tiles[i], kCatalogue.height_tiles[i], kCatalogue.palette_slot[i]);
    }
    return std::fflush(stdout) == 0 ? 0 : kBadInput;
}

int run_export(const Arguments& args) {
    if (args.help) return std::fputs(kExportHelp, stdout), 0;
    if (args.operands.size() != 2) return usage_error("export takes a ROM and a DIR", "export");
    return export_sprites(args.operands[0], args.operands[1], args.force);
}

int run(int argc, char** argv) {
    if (argc < 2) return usage_error("no command given", nullptr);
    const std::string command = argv[1];
    if (command == "--help") return std::fputs(kProgramHelp, stdout), 0;
    Arguments args;
    int status = 0;
    if (command == "sample") return parse(argc, argv, true, args, "sample", status) ? run_sample(args) : status;
    if (command == "catalogue") return parse(argc, argv, false, args, "catalogue", status) ? run_catalogue(args) : status;
    if (command == "export") return parse(argc, argv, true, args, "export", status) ? run_export(args) : status;
    return usage_error("unknown command '" + command + "'", nullptr);
}

}  // namespace
}  // namespace vornik

int main(int argc, char** argv) {
    try {
        return vornik::run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vornik-tool: %s\n", e.what());
        return 2;
    }
}
