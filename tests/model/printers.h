#pragma once
// Readable failure messages for the model's small types.

#include <ostream>

#include "model/rect.h"

namespace vornik {

inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

}  // namespace vornik
