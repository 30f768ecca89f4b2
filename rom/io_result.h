#pragma once
// Outcome of a file operation: success, or the system's reason for the failure.

#include <string>

namespace vornik {

struct IoResult {
    bool ok = true;
    std::string reason;  // the system's wording, e.g. "No space left on device"; empty on success
    int error_number = 0;  // its errno value, where there is one: the same on every system
    bool locked = false;   // another writer holds the file's lock

    static IoResult failure(int error_number);
    static IoResult failure(std::string reason) { return {false, std::move(reason)}; }
    static IoResult held_by_another_writer();

    explicit operator bool() const { return ok; }
};

}  // namespace vornik
