#pragma once
// A virtual X server with openbox on it, for the benchmarks that measure whole processes as
// they run on a desktop: started when the session is made and stopped when it ends. While it
// lives, the programs this process starts and its forked children run on it: DISPLAY names
// the server, Qt takes its xcb platform, and HOME and the XDG folders lie in a temporary
// folder of the session's own.

#include <sys/types.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace vornik::bench {

// Says what failed, after the program's name, and ends the program.
[[noreturn]] void fail(const char* what);

// Starts `command` with its output thrown away; it is ended with this program, also when this
// one fails half-way. `keep_fd`, when given, becomes its descriptor 3.
pid_t start_process(const std::vector<std::string>& command, int keep_fd = -1);
// Ends the process and waits for it.
void stop_process(pid_t pid);

// A reply of the X server, which the caller frees.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The atom of `name`, XCB_ATOM_NONE when the server gives none.
xcb_atom_t intern_atom(xcb_connection_t* connection, const char* name);

class XSession {
public:
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // The temporary folder, removed with the session.
    const std::string& folder() const { return folder_; }
    // A connection to the server, made before openbox was started and waited for.
    xcb_connection_t* connection() const { return connection_; }
    xcb_window_t root() const { return root_; }

private:
    std::string folder_;
    pid_t server_ = 0;
    pid_t manager_ = 0;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
};

}  // namespace vornik::bench
