// The floor of the whole-process start-up: a program that shows an empty QDialog of the given
// size with the editor's window flags and runs until it is ended.

#include <QApplication>
#include <QDialog>
#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) return 2;
    QDialog dialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    dialog.setFixedSize(std::atoi(argv[1]), std::atoi(argv[2]));
    return dialog.exec();
}
