/*
 * Reads the idle time from the X server's MIT-SCREEN-SAVER extension. The polling thread calls
 * Connect first, then QueryIdle at each poll, and Disconnect when a query fails.
 */
#include "idlehook/XScreenSaverBackend.h"

#include <xcb/screensaver.h>

bool CXScreenSaverBackend::Connect(IdleClock::time_point)
{
    // The callback gives the socket to Watch so that Stop can cut it; the reply calls below take
    // no deadline of their own.
    if (!x.Open(problem, [this](int fd) { return Watch(fd); })) {
        Unwatch();
        return false;
    }
    xcb_connection_t* c = x.Get();
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_screensaver_id);
    XcbReply<xcb_screensaver_query_version_reply_t> version;
    // A request for an absent extension would make xcb close the connection.
    if (extension && extension->present) {
        version.reset(xcb_screensaver_query_version_reply(
            c, xcb_screensaver_query_version(c, XCB_SCREENSAVER_MAJOR_VERSION, XCB_SCREENSAVER_MINOR_VERSION),
            nullptr));
    }
    if (!version) {
        Disconnect();
        return false;
    }
    return true;
}

void CXScreenSaverBackend::Disconnect()
{
    Unwatch();
    x.Close();
}

bool CXScreenSaverBackend::QueryIdle(std::uint64_t& idleMs, IdleClock::time_point)
{
    xcb_connection_t* c = x.Get();
    XcbReply<xcb_screensaver_query_info_reply_t> reply(
        xcb_screensaver_query_info_reply(c, xcb_screensaver_query_info(c, x.Root()), nullptr));
    if (!reply) {
        problem = "the screen saver information could not be read";
        return false;
    }
    idleMs = reply->ms_since_user_input;
    return true;
}
