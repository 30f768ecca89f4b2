#include "app/editor_app.h"

int main(int argc, char** argv) {
    vornik::CEditorApp app(argc, argv);
    return app.run();
}
