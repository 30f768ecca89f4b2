/*
 * Centres a window together with its frame before it is shown. ask_for_frame sends the window
 * manager a request naming the window, and centre_with_frame later polls the property that holds
 * the answer and sets the geometry from it. The two share no state here except that property on
 * the X server, so the request has to go out first, and work done between the calls shortens the
 * wait. Without XCB support, or on a Qt platform other than xcb, neither moves the window.
 */
#include "app/window_frame.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <optional>

#ifdef VORNIK_HAVE_XCB
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>
#endif

namespace vornik {
namespace {

#ifdef VORNIK_HAVE_XCB

// XCB allocates replies with malloc and leaves them to the caller, hence free as the deleter.
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// The 0 lets the server create an atom it does not know yet; a failed request gives XCB_ATOM_NONE.
xcb_atom_t intern(xcb_connection_t* x, const char* name) {
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The values of a 32-bit property, or none when the window does not have it.
std::optional<std::vector<std::uint32_t>> property(xcb_connection_t* x, xcb_window_t window, xcb_atom_t name,
                                                   xcb_atom_t type) {
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(x, xcb_get_property(x, 0, window, name, type, 0, 1024), nullptr), &std::free);
    // A property the window lacks still brings a reply, with type none and format 0, so this test
    // tells it from an empty list.
    if (!reply || reply->format != 32 || reply->type != type) return std::nullopt;
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 16 bytes make 4 values. The vector copies them, as the reply is
    // freed on return.
    return std::vector<std::uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

bool manager_names_frames_ahead(xcb_connection_t* x, xcb_window_t root, xcb_atom_t request) {
    const auto supported = property(x, root, intern(x, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return supported && std::find(supported->begin(), supported->end(), request) != supported->end();
}

// The connection and root window on X11 when the window manager names frames ahead.
struct FrameRequests {
    xcb_connection_t* x = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t request = XCB_ATOM_NONE;
};

std::optional<FrameRequests> frame_requests() {
    // Other platforms may answer for X11 too (offscreen does, for OpenGL) without windows on it.
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) return std::nullopt;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return std::nullopt;
    FrameRequests r{x11->connection(), 0, XCB_ATOM_NONE};
    r.root = xcb_setup_roots_iterator(xcb_get_setup(r.x)).data->root;
    r.request = intern(r.x, "_NET_REQUEST_FRAME_EXTENTS");
    if (!manager_names_frames_ahead(r.x, r.root, r.request)) return std::nullopt;
    return r;
}

void send_frame_request(QWidget& window) {
    const std::optional<FrameRequests> r = frame_requests();
    if (!r) return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());  // made now, shown later
    message.type = r->request;
    // The event goes to the root window with the substructure masks because that is where a window
    // manager listens for client messages.
    xcb_send_event(r->x, 0, r->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    // XCB buffers requests; without the flush this one could stay in the program while the caller
    // does other work.
    xcb_flush(r->x);
}

// The window manager's answer, which it writes into the window's _NET_FRAME_EXTENTS (left,
// right, top, bottom); waits a little for it.
std::optional<QMargins> frame_named_ahead(QWidget& window) {
    const std::optional<FrameRequests> r = frame_requests();
    if (!r) return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t extents = intern(r->x, "_NET_FRAME_EXTENTS");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (std::chrono::steady_clock::now() < deadline) {
        const auto frame = property(r->x, id, extents, XCB_ATOM_CARDINAL);
        if (frame && frame->size() == 4) {
            // The property's order differs from that of QMargins: {1, 2, 30, 4} becomes left 1,
            // top 30, right 2, bottom 4.
            return QMargins(static_cast<int>((*frame)[0]), static_cast<int>((*frame)[2]),
                            static_cast<int>((*frame)[1]), static_cast<int>((*frame)[3]));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return std::nullopt;
}

#else

void send_frame_request(QWidget&) {}
std::optional<QMargins> frame_named_ahead(QWidget&) { return std::nullopt; }

#endif

}  // namespace

void ask_for_frame(QWidget& window) { send_frame_request(window); }

void centre_with_frame(QWidget& window) {
    const std::optional<QMargins> frame = frame_named_ahead(window);
    if (!frame) return;
    const QRect area = window.screen()->availableGeometry();
    const QSize outer = window.size().grownBy(*frame);
    // With an area of 1920 x 1040 at (0, 0), an 800 x 600 window and margins of 1, 30, 1, 1, the
    // outer size is 802 x 631, the corner (559, 204) and the client area starts at (560, 234).
    const QPoint corner(area.x() + (area.width() - outer.width()) / 2,
                        area.y() + (area.height() - outer.height()) / 2);
    // The client area's place: Qt then asks the window manager to frame it where it is.
    window.setGeometry(QRect(corner + QPoint(frame->left(), frame->top()), window.size()));
}

}  // namespace vornik
