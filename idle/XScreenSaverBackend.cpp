/*
 * Reads the idle time from the X server with one screen saver request per query. connect() opens
 * the socket under watch and checks that the extension answers; queryIdle() relies on that
 * connection and its root window.
 */
#include "idle/XScreenSaverBackend.h"

#include <xcb/screensaver.h>

namespace zelta {

bool XScreenSaverBackend::connect(IdleClock::time_point)
{
    std::string failure;
    if (!m_x.open(failure, [this](int fd) { return watch(fd); })) {
        setProblem(failure);
        unwatch();
        return false;
    }
    xcb_connection_t* c = m_x.get();
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_screensaver_id);
    XcbReply<xcb_screensaver_query_version_reply_t> version;
    // The version reply stays null when the extension is absent or the request fails, so one check
    // below covers both.
    if (extension && extension->present) {
        version.reset(xcb_screensaver_query_version_reply(
            c, xcb_screensaver_query_version(c, XCB_SCREENSAVER_MAJOR_VERSION, XCB_SCREENSAVER_MINOR_VERSION),
            nullptr));
    }
    if (!version) {
        disconnect();
        return false;
    }
    return true;
}

void XScreenSaverBackend::disconnect()
{
    // Unwatched first, while the descriptor still belongs to this connection; closing frees its
    // number for reuse.
    unwatch();
    m_x.close();
}

bool XScreenSaverBackend::queryIdle(std::uint64_t& idleMs, IdleClock::time_point)
{
    xcb_connection_t* c = m_x.get();
    XcbReply<xcb_screensaver_query_info_reply_t> reply(
        xcb_screensaver_query_info_reply(c, xcb_screensaver_query_info(c, m_x.root()), nullptr));
    if (!reply) {
        setProblem("the screen saver information could not be read");
        return false;
    }
    idleMs = reply->ms_since_user_input;
    return true;
}

} // namespace zelta
