// Start-up as the user waits for it: from starting the program to the first drawing of its
// window, for `vornik` and for a bare QDialog program of the same size, under a virtual X
// server with openbox, which this program starts for itself. The two are started in turn, in
// random order each round; the medians and their ratio are printed. Arguments are ignored,
// so that bench.sh can hand every benchmark the same ones.

#include <poll.h>
#include <sys/wait.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/x_session.h"

namespace {

using namespace vornik::bench;
using Clock = std::chrono::steady_clock;
constexpr int kRounds = 25;

std::optional<std::uint32_t> cardinal(xcb_connection_t* x, xcb_window_t window, xcb_atom_t name) {
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(x, xcb_get_property(x, 0, window, name, XCB_ATOM_CARDINAL, 0, 1), nullptr),
        &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) != 4) return std::nullopt;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

// The virtual screen with its window manager, watched for the windows made on it and the
// drawing into them.
struct Display {
    Display() : x(session.connection()) {
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
        if (damage == nullptr || !damage->present) fail("the X server has no Damage extension");
        damage_event = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr));
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(x, session.root(), XCB_CW_EVENT_MASK, &mask);
        pid_atom = intern_atom(x, "_NET_WM_PID");
        xcb_flush(x);
    }

    XSession session;
    xcb_connection_t* x;
    std::uint8_t damage_event = 0;
    xcb_atom_t pid_atom = 0;
};

// The next event, waiting for it; fails when the program ends or takes ten seconds first.
xcb_generic_event_t* next_event(Display& d, pid_t pid, Clock::time_point begin) {
    for (;;) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(d.x)) return event;
        if (xcb_connection_has_error(d.x)) fail("the connection to Xvfb broke");
        if (::waitpid(pid, nullptr, WNOHANG) == pid) fail("the program ended before it drew its window");
        if (Clock::now() - begin > std::chrono::seconds(10)) fail("the program drew no window in ten seconds");
        pollfd ready{xcb_get_file_descriptor(d.x), POLLIN, 0};
        ::poll(&ready, 1, 10);
    }
}

struct Run {
    double milliseconds;
    int width, height;
};

// Starts the program and waits for the first drawing into a window of its own; the window
// manager's frames around it are drawn by another process and do not count.
Run time_start_up(Display& d, const std::vector<std::string>& command) {
    std::vector<xcb_damage_damage_t> damages;
    const Clock::time_point begin = Clock::now();
    const pid_t pid = start_process(command);
    std::optional<Run> run;
    while (!run) {
        Reply<xcb_generic_event_t> event(next_event(d, pid, begin), &std::free);
        const std::uint8_t type = event->response_type & 0x7F;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<const xcb_create_notify_event_t*>(event.get());
            const xcb_damage_damage_t damage = xcb_generate_id(d.x);
            xcb_damage_create(d.x, damage, created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            damages.push_back(damage);
            xcb_flush(d.x);
        } else if (type == d.damage_event) {
            const Clock::time_point drawn = Clock::now();
            const auto* damaged = reinterpret_cast<const xcb_damage_notify_event_t*>(event.get());
            if (cardinal(d.x, damaged->drawable, d.pid_atom) != static_cast<std::uint32_t>(pid)) continue;
            run = Run{std::chrono::duration<double, std::milli>(drawn - begin).count(), damaged->geometry.width,
                      damaged->geometry.height};
        }
    }
    stop_process(pid);
    for (const xcb_damage_damage_t damage : damages) xcb_damage_destroy(d.x, damage);
    xcb_flush(d.x);
    // The windows' destruction and whatever else came meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    while (Reply<xcb_generic_event_t> event{xcb_poll_for_event(d.x), &std::free}) {
    }
    return *run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    Display display;
    // One run of each to warm the file cache; the editor's gives the bare dialog its size.
    const Run editor_window = time_start_up(display, {VORNIK_PROGRAM});
    const std::vector<std::string> bare = {BARE_DIALOG_PROGRAM, std::to_string(editor_window.width),
                                           std::to_string(editor_window.height)};
    time_start_up(display, bare);

    std::map<int, std::vector<double>> times;
    std::mt19937 random(std::random_device{}());
    for (int round = 0; round < kRounds; ++round) {
        const bool editor_first = random() % 2 == 0;
        for (int k = 0; k < 2; ++k) {
            const bool editor = (k == 0) == editor_first;
            times[editor].push_back(time_start_up(display, editor ? std::vector<std::string>{VORNIK_PROGRAM} : bare)
                                        .milliseconds);
        }
    }
    const double editor = median(times[1]);
    const double floor = median(times[0]);
    std::printf("start-up to the first drawing of the window, median of %d processes, Xvfb with openbox:\n", kRounds);
    std::printf("  bare dialog program %7.1f ms\n", floor);
    std::printf("  vornik              %7.1f ms  %.2f x the bare dialog (target: within 1.5 x)\n", editor,
                editor / floor);
}
