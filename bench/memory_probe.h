#pragma once
// Between the memory benchmark and its probe program: which window the probe shows, and what
// it writes back on descriptor 3 when the window is up.

namespace vornik::bench {

enum class Subject { bare_dialog, editor, editor_with_image };

struct MemoryProbe {
    long peak_kib = 0;  // the process's peak resident size
    int width = 0;      // the window's size and flags
    int height = 0;
    int flags = 0;
};

}  // namespace vornik::bench
