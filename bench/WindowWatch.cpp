/*
 * Learns that a process has shown a window by listening for map events on the root window and
 * asking each mapped window for its process number. The constructor subscribes, so it has to run
 * before the process starts. waitForWindow() needs a working connection, which connected() tells.
 */
#include "bench/WindowWatch.h"

#include "bench/ChildRun.h"

#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <xcb/xcb.h>

namespace zelta {

WindowWatch::WindowWatch()
{
    m_connection = xcb_connect(nullptr, nullptr);
    // xcb_connect() returns an object even when it fails, and that object has to be released too.
    if (xcb_connection_has_error(m_connection)) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
        return;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, screen->root, XCB_CW_EVENT_MASK, &events);
    const char name[] = "_NET_WM_PID";
    // The 0 asks for the atom to be created if nobody has used it yet; the length leaves out the
    // closing zero byte.
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, sizeof name - 1, name), nullptr);
    if (atom) {
        m_pidAtom = atom->atom;
        std::free(atom);
    }
    xcb_flush(m_connection);
}

WindowWatch::~WindowWatch()
{
    if (m_connection) {
        xcb_disconnect(m_connection);
    }
}

bool WindowWatch::belongsTo(unsigned window, pid_t pid)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    bool belongs = false;
    if (reply) {
        if (xcb_get_property_value_length(reply) == 4) {
            std::uint32_t value = 0;
            std::memcpy(&value, xcb_get_property_value(reply), 4);
            belongs = static_cast<pid_t>(value) == pid;
        }
        std::free(reply);
    }
    return belongs;
}

bool WindowWatch::waitForWindow(pid_t pid, double timeoutSeconds)
{
    const double deadline = monotonicSeconds() + timeoutSeconds;
    const int fd = xcb_get_file_descriptor(m_connection);
    while (monotonicSeconds() < deadline) {
        // The queue is emptied before poll(): events that xcb has already read no longer wake the
        // descriptor.
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            // The top bit only marks events sent by another client.
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
            std::free(event);
            if (mapped && belongsTo(window, pid)) {
                return true;
            }
        }
        if (xcb_connection_has_error(m_connection)) {
            return false;
        }
        pollfd wait{fd, POLLIN, 0};
        ::poll(&wait, 1, 5);
    }
    return false;
}

} // namespace zelta
