#include "app/command_line.h"

#include <cstdio>
#include <string_view>

namespace vornik {
namespace {

constexpr int kUsageError = 1;
constexpr int kOutputFailed = 2;

constexpr const char* kVersion = "vornik " VORNIK_VERSION "\n";

constexpr const char* kHelp =
    "Usage: vornik [FILE]\n"
    "       vornik -h | --help | --version\n"
    "\n"
    "Vornik edits the overworld sprites of EarthBound in a ROM image, with or without the\n"
    "512-byte copier header (.smc, .sfc). FILE, if given, is opened at start as Open ROM opens\n"
    "it. The first save of a file while Vornik runs copies it to FILE.bak beside it.\n"
    "\n"
    "The options of Qt, such as -platform NAME, are understood as well.\n";

int print(const char* text) { return std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : kOutputFailed; }

bool is_option(std::string_view arg) { return arg.size() > 1 && arg[0] == '-'; }

int usage_error(const std::string& text) {
    std::fprintf(stderr, "vornik: %s\nTry 'vornik --help'.\n", text.c_str());
    return kUsageError;
}

}  // namespace

std::optional<int> answer_info_options(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") break;
        if (arg == "-h" || arg == "--help") return print(kHelp);
        if (arg == "--version") return print(kVersion);
    }
    return std::nullopt;
}

StartRequest read_start_request(int argc, char** argv) {
    StartRequest request;
    bool options_end = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!options_end && arg == "--") {
            options_end = true;
        } else if (!options_end && is_option(arg)) {
            request.exit_code = usage_error("unknown option '" + arg + "'");
            return request;
        } else if (request.file) {
            request.exit_code = usage_error("one FILE at most");
            return request;
        } else {
            request.file = arg;
        }
    }
    return request;
}

}  // namespace vornik
