#pragma once
// Shows a window and runs the events until the window system has exposed it.

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

namespace vornik::bench {

inline void show_until_exposed(QWidget& window) {
    window.show();
    while (window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) {
        QCoreApplication::processEvents();
    }
}

}  // namespace vornik::bench
