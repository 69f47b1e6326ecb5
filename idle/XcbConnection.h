#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

struct xcb_connection_t;

namespace zelta {

// xcb hands out replies from malloc.
struct XcbFree
{
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using XcbReply = std::unique_ptr<T, XcbFree>;

// A connection of the backend's own to the X server named by DISPLAY. xcb rather than Xlib: errors
// come back with the reply instead of going to process-wide handlers that would end the program.
// A local server's socket is opened here rather than by xcb_connect, so the caller knows it before
// the first wait and can cut it when the server stops answering.
class XcbConnection
{
public:
    XcbConnection() = default;
    ~XcbConnection() { close(); }
    XcbConnection(const XcbConnection&) = delete;
    XcbConnection& operator=(const XcbConnection&) = delete;

    // watch gets the socket of a local server before the server is first waited for and may refuse it.
    template <typename Watch> bool open(std::string& problem, Watch watch)
    {
        close();
        const int fd = openSocket(problem);
        if (fd == -1) {
            return false;
        }
        if (fd >= 0 && !watch(fd)) {
            closeSocket(fd);
            problem = "stopped";
            return false;
        }
        return handshake(fd, problem);
    }
    void close();
    xcb_connection_t* get() const { return m_connection; }
    std::uint32_t root() const { return m_root; }

private:
    int openSocket(std::string& problem);
    static void closeSocket(int fd);
    bool handshake(int fd, std::string& problem);

    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_root = 0;
    int m_screenNumber = 0;
    std::string m_host;
    int m_displayNumber = 0;
};

} // namespace zelta
