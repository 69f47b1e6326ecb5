/*
 * Opens an X connection in two steps, so that the caller holds a local server's socket before
 * anything waits on it. openSocket() parses DISPLAY and connects the socket; handshake() hands it
 * to xcb with the matching cookie and finds the root window of the chosen screen. For a remote
 * server xcb does both itself.
 */
#include "idle/XcbConnection.h"

#include <X11/Xauth.h>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace zelta {

namespace {

enum class SocketName
{
    Abstract,
    Path
};

// An abstract name starts with a zero byte and ends where the length says; a path ends with a zero
// byte. For the 17 characters of /tmp/.X11-unix/X0 both forms therefore count 18 bytes after the
// family field. Names that do not fit are refused.
bool connectUnix(int fd, const std::string& path, SocketName name)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const bool abstract = name == SocketName::Abstract;
    const std::size_t offset = abstract ? 1 : 0;
    if (path.size() + offset >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const socklen_t length =
        socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
    return ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
}

} // namespace

// Returns the connected socket, -1 with problem set, or -2 when xcb has to connect itself. open()
// and handshake() depend on these two values staying distinct.
int XcbConnection::openSocket(std::string& problem)
{
    char* parsedHost = nullptr;
    if (!xcb_parse_display(nullptr, &parsedHost, &m_displayNumber, &m_screenNumber)) {
        problem = "DISPLAY is not set or not understood";
        return -1;
    }
    m_host = parsedHost;
    std::free(parsedHost);
    if (!m_host.empty() && m_host != "unix") {
        // A remote server: xcb connects itself (its time to connect is then not ours to bound).
        return -2;
    }
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(m_displayNumber);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        problem = std::string("socket: ") + std::strerror(errno);
        return -1;
    }
    // The abstract socket is tried first, then the file; the same descriptor serves for both.
    if (!connectUnix(fd, path, SocketName::Abstract) && !connectUnix(fd, path, SocketName::Path)) {
        problem = "no X server at " + path + ": " + std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

void XcbConnection::closeSocket(int fd)
{
    if (fd >= 0) {
        ::close(fd);
    }
}

bool XcbConnection::handshake(int fd, std::string& problem)
{
    if (fd == -2) {
        m_connection = xcb_connect(nullptr, &m_screenNumber);
    } else {
        // The cookie xauth keeps for this machine and display, as xcb_connect would pick it.
        char hostname[256] = {};
        ::gethostname(hostname, sizeof hostname - 1);
        const std::string number = std::to_string(m_displayNumber);
        char cookieName[] = "MIT-MAGIC-COOKIE-1";
        char* names[] = {cookieName};
        int nameLengths[] = {int(sizeof cookieName - 1)};
        Xauth* auth = XauGetBestAuthByAddr(FamilyLocal, static_cast<unsigned short>(std::strlen(hostname)),
                                           hostname, static_cast<unsigned short>(number.size()),
                                           number.c_str(), 1, names, nameLengths);
        xcb_auth_info_t info{};
        // Without a cookie the connection is tried unauthenticated. info only points into auth,
        // which must therefore outlive the connect call.
        if (auth) {
            info.namelen = auth->name_length;
            info.name = auth->name;
            info.datalen = auth->data_length;
            info.data = auth->data;
        }
        // Takes the socket over, closing it on failure too.
        m_connection = xcb_connect_to_fd(fd, auth ? &info : nullptr);
        if (auth) {
            XauDisposeAuth(auth);
        }
    }
    // xcb reports failure through the connection object, not by a null pointer, so this check is
    // what detects it.
    if (xcb_connection_has_error(m_connection)) {
        problem = "the X server refused the connection or did not answer";
        close();
        return false;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    // Stops early when the server has fewer screens: for screen 1 on a server with one, a single
    // step brings rem to 0 and the connection is given up.
    for (int i = 0; i < m_screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        problem = "the X server has no screen " + std::to_string(m_screenNumber);
        close();
        return false;
    }
    m_root = screens.data->root;
    return true;
}

void XcbConnection::close()
{
    // xcb_connect returns an error object even when it fails; it still has to be disconnected.
    if (m_connection) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
    }
}

} // namespace zelta
