#include "idlehook/XcbConnection.h"

#include <xcb/xcb.h>

bool CXcbConnection::Open()
{
    Close();
    int screenNumber = 0;
    connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        Close();
        return false;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        Close();
        return false;
    }
    root = screens.data->root;
    return true;
}

void CXcbConnection::Close()
{
    // xcb_connect returns an error object even when it fails; it still has to be disconnected.
    if (connection) {
        xcb_disconnect(connection);
        connection = nullptr;
    }
}

bool CXcbConnection::Healthy() const
{
    return connection && !xcb_connection_has_error(connection);
}
