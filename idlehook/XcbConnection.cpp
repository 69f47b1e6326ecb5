/*
 * Connects to the X server in two steps, so that a caller can get hold of a local server's socket
 * before anything waits on it. OpenSocket parses DISPLAY and returns a connected socket, -1 with a
 * problem text, or -2 for a remote server; Handshake turns that result into an xcb connection and
 * finds the root window of the chosen screen. The display and screen numbers stored by the first
 * step are used by the second, so the order is fixed.
 */
#include "idlehook/XcbConnection.h"

#include <X11/Xauth.h>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

bool ConnectUnix(int fd, const std::string& path, bool abstract)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An abstract name begins with a zero byte. The zeroed address already holds it, so the path
    // is copied one byte further in.
    const std::size_t offset = abstract ? 1 : 0;
    if (path.size() + offset >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    // The length of an abstract name is part of the name, so no terminator is counted:
    // /tmp/.X11-unix/X0 gives 1 + 17 bytes here, while the file form gives 17 + 1 for its closing
    // zero.
    const socklen_t length =
        socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
    return ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
}

} // namespace

int CXcbConnection::OpenSocket(std::string& problem)
{
    char* parsedHost = nullptr;
    if (!xcb_parse_display(nullptr, &parsedHost, &displayNumber, &screenNumber)) {
        problem = "DISPLAY is not set or not understood";
        return -1;
    }
    host = parsedHost;
    std::free(parsedHost);
    if (!host.empty() && host != "unix") {
        // A remote server: xcb connects itself (its time to connect is then not ours to bound).
        return -2;
    }
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(displayNumber);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        problem = std::string("socket: ") + std::strerror(errno);
        return -1;
    }
    // The abstract name is tried first and the socket file second, both on the same descriptor.
    if (!ConnectUnix(fd, path, true) && !ConnectUnix(fd, path, false)) {
        problem = "no X server at " + path + ": " + std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

void CXcbConnection::CloseSocket(int fd)
{
    if (fd >= 0) {
        ::close(fd);
    }
}

bool CXcbConnection::Handshake(int fd, std::string& problem)
{
    if (fd == -2) {
        // xcb reads DISPLAY again by itself here and writes the screen number once more.
        connection = xcb_connect(nullptr, &screenNumber);
    } else {
        // The cookie xauth keeps for this machine and display, as xcb_connect would pick it.
        char hostname[256] = {};
        ::gethostname(hostname, sizeof hostname - 1);
        const std::string number = std::to_string(displayNumber);
        char cookieName[] = "MIT-MAGIC-COOKIE-1";
        char* names[] = {cookieName};
        int nameLengths[] = {int(sizeof cookieName - 1)};
        Xauth* auth =
            XauGetBestAuthByAddr(FamilyLocal, (unsigned short)std::strlen(hostname), hostname,
                                 (unsigned short)number.size(), number.c_str(), 1, names, nameLengths);
        xcb_auth_info_t info{};
        if (auth) {
            info.namelen = auth->name_length;
            info.name = auth->name;
            info.datalen = auth->data_length;
            info.data = auth->data;
        }
        // Takes the socket over, closing it on failure too.
        connection = xcb_connect_to_fd(fd, auth ? &info : nullptr);
        // The info structure only points into auth, so auth can be freed only after xcb has used
        // it.
        if (auth) {
            XauDisposeAuth(auth);
        }
    }
    if (xcb_connection_has_error(connection)) {
        problem = "the X server refused the connection or did not answer";
        Close();
        return false;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Each step lowers rem by one, so a screen number past the last ends with rem at 0: screen 1
    // on a server with one screen is reported as missing.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        problem = "the X server has no screen " + std::to_string(screenNumber);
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
