/*
 * Runs programs as child processes and builds a private X display for them. The session's
 * constructor points the environment at a temporary folder, starts Xvfb, connects to it, and
 * starts openbox. That order matters, since each child inherits the environment as it stands when
 * it is forked. The destructor undoes all but the environment.
 */
#include "bench/x_session.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

namespace vornik::bench {

void fail(const char* what) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, what);
    std::exit(1);
}

pid_t start_process(const std::vector<std::string>& command, int keep_fd) {
    const pid_t pid = ::fork();
    if (pid < 0) fail("cannot fork");
    // The child asks for SIGTERM when its parent dies, so servers also end when fail() exits
    // without running a local session's destructor.
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 1);
        ::dup2(null, 2);
        // Kept open through exec also when it is descriptor 3 already.
        if (keep_fd >= 0 && (::dup2(keep_fd, 3) < 0 || ::fcntl(3, F_SETFD, 0) != 0)) std::_Exit(127);
        // The pointers borrow the strings of command, which stay alive in the child until exec
        // replaces it.
        std::vector<char*> argv;
        for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        std::_Exit(127);
    }
    return pid;
}

void stop_process(pid_t pid) {
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
}

xcb_atom_t intern_atom(xcb_connection_t* connection, const char* name) {
    // The 0 in the request creates a missing atom, so a name can be looked up before another
    // client has used it.
    const auto length = static_cast<std::uint16_t>(std::strlen(name));
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, length, name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

XSession::XSession() {
    // mkdtemp replaces the X's in place, so pattern then holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "vornik-x-session-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) fail("cannot make a temporary folder");
    folder_ = pattern;
    const std::string runtime = folder_ + "/runtime";
    std::filesystem::create_directory(runtime);
    ::chmod(runtime.c_str(), 0700);
    ::setenv("HOME", folder_.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (folder_ + "/config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (folder_ + "/cache").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);

    // The server names its display on descriptor 3 when it is ready; it is reached through
    // the abstract socket only, with no lock or socket file.
    int fds[2];
    if (::pipe(fds) != 0) fail("cannot make a pipe");
    // The pipe's write end becomes descriptor 3 in the child. The parent closes its own copy, so
    // the read below sees end of file, and not an endless wait, if Xvfb dies early.
    server_ = start_process({"Xvfb", "-displayfd", "3", "-nolock", "-nolisten", "tcp", "-nolisten", "unix", "-screen",
                             "0", "1280x1024x24"},
                            fds[1]);
    ::close(fds[1]);
    char number[16] = {};
    if (::read(fds[0], number, sizeof number - 1) <= 0) fail("Xvfb did not start");
    ::close(fds[0]);
    // A reply of "7\n" gives ":7"; the zeroed last byte of number ends the string even without a
    // newline.
    std::string display(1, ':');
    display.append(number, std::strcspn(number, "\n"));
    ::setenv("DISPLAY", display.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);

    connection_ = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(connection_)) fail("cannot reach Xvfb");
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    manager_ = start_process({"openbox"});
    // openbox is ready when it names its check window on the root window.
    const xcb_atom_t check = intern_atom(connection_, "_NET_SUPPORTING_WM_CHECK");
    // An unset property has length 0, a window id 4 bytes. A thousand waits of 10 ms allow about
    // ten seconds.
    for (int i = 0;; ++i) {
        const Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection_, xcb_get_property(connection_, 0, root_, check, XCB_ATOM_WINDOW, 0, 1),
                                   nullptr),
            &std::free);
        if (reply && xcb_get_property_value_length(reply.get()) == 4) break;
        if (i == 1000) fail("openbox did not start");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The clients go before the server, and the folder last, once both processes have been waited for.
XSession::~XSession() {
    xcb_disconnect(connection_);
    stop_process(manager_);
    stop_process(server_);
    std::filesystem::remove_all(folder_);
}

}  // namespace vornik::bench
