#include <optional>

#include "app/command_line.h"
#include "app/editor_app.h"
#include "rom/file_calls.h"
#ifdef _WIN32
#include "app/starting_console.h"
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    if (argc > 1) vornik::reach_starting_console();
#endif
    vornik::write_standard_streams_as_bytes();
    // The command line is answered or refused before the window system starts, which needs a
    // display.
    if (const std::optional<int> answered = vornik::answer_info_options(argc, argv)) return *answered;
    const vornik::StartRequest start = vornik::read_start_request(argc, argv);
    if (start.exit_code) return *start.exit_code;
    vornik::CEditorApp app(argc, argv);
    return app.run(start.file);
}
