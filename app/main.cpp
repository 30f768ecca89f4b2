#include <optional>

#include "app/command_line.h"
#include "app/editor_app.h"

int main(int argc, char** argv) {
    // Help and version need no display, so they come before the window system starts.
    if (const std::optional<int> answered = vornik::answer_info_options(argc, argv)) return *answered;
    vornik::CEditorApp app(argc, argv);
    const vornik::StartRequest start = vornik::read_start_request(argc, argv);
    if (start.exit_code) return *start.exit_code;
    return app.run(start.file);
}
