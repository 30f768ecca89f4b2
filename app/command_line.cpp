/*
 * Goes over the arguments twice, without changing them, so that Qt's options are still there for
 * the application object. answer_info_options has to come first: read_start_request knows nothing
 * of --help or --version and would refuse them as unknown. In both, a set exit code means that the
 * program ends, with the text already printed.
 */
#include "app/command_line.h"

#include <algorithm>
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
    "Vornik edits the overworld sprites of EarthBound in a ROM image, with or\n"
    "without the 512-byte copier header (.smc, .sfc). FILE, if given, is opened at\n"
    "start as Open ROM opens it. The first save of a file while Vornik runs copies\n"
    "it to FILE.bak beside it.\n"
    "\n"
    "The options of Qt, such as -platform NAME, are understood as well.\n";

// The options the application object takes from the command line on any platform.
struct QtOption {
    std::string_view name;
    bool takes_value;  // as the next argument
};

constexpr QtOption kQtOptions[] = {
    {"platform", true},            {"platformpluginpath", true},  {"platformtheme", true},
    {"plugin", true},              {"qwindowgeometry", true},     {"qwindowicon", true},
    {"qwindowtitle", true},        {"session", true},             {"display", true},
    {"geometry", true},            {"title", true},               {"icon", true},
    {"name", true},                {"visual", true},              {"style", true},
    {"stylesheet", true},          {"reverse", false},            {"widgetcount", false},
    {"testability", false},        {"sync", false},               {"nograb", false},
    {"dograb", false},
};

// Those given as -NAME=VALUE.
constexpr std::string_view kQtOptionsWithEquals[] = {"style", "stylesheet", "qmljsdebugger", "dialogs",
                                                     "fontengine"};

// fputs may only fill a buffer; the flush makes a failed write, as on a full disk, show up in the
// exit code.
int print(const char* text) { return std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : kOutputFailed; }

// A lone "-" or an empty argument is no option and so counts as FILE.
bool is_option(std::string_view arg) { return arg.size() > 1 && arg[0] == '-'; }

int usage_error(const std::string& text) {
    std::fprintf(stderr, "vornik: %s\nTry 'vornik --help'.\n", text.c_str());
    return kUsageError;
}

// How many arguments a Qt option at `arg` takes up with its value: 1 or 2, or 0 when it is
// none of Qt's.
int qt_option_length(std::string_view arg) {
    std::string_view name = arg.substr(arg.starts_with("--") ? 2 : 1);
    if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
        // "-style=fusion" takes up one argument, while "-platform=xcb" gives 0, as that name is
        // not in the list for this form.
        return std::ranges::find(kQtOptionsWithEquals, name.substr(0, equals)) != std::end(kQtOptionsWithEquals) ? 1 : 0;
    }
    const auto option = std::ranges::find(kQtOptions, name, &QtOption::name);
    if (option == std::end(kQtOptions)) return 0;
    return option->takes_value ? 2 : 1;
}

}  // namespace

// The first match wins, and the search ends at "--", after which "--help" is a file name.
std::optional<int> answer_info_options(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") break;
        if (arg == "-h" || arg == "--help") return print(kHelp);
        if (arg == "--version") return print(kVersion);
    }
    return std::nullopt;
}

// The first error ends the reading. The file may be set by then, so a caller has to look at
// exit_code first.
StartRequest read_start_request(int argc, char** argv) {
    StartRequest request;
    bool options_end = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!options_end && arg == "--") {
            options_end = true;
        } else if (!options_end && is_option(arg)) {
            const int length = qt_option_length(arg);
            if (length == 0) {
                request.exit_code = usage_error("unknown option '" + arg + "'");
                return request;
            }
            // With "-platform" as the last of two arguments, 1 + 2 > 2 reports the missing value.
            if (i + length > argc) {
                request.exit_code = usage_error("option '" + arg + "' needs a value");
                return request;
            }
            // The loop steps over the option itself; this adds the step over its value.
            i += length - 1;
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
