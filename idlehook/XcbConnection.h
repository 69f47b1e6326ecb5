#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

struct xcb_connection_t;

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
class CXcbConnection
{
public:
    CXcbConnection() = default;
    ~CXcbConnection() { Close(); }
    CXcbConnection(const CXcbConnection&) = delete;
    CXcbConnection& operator=(const CXcbConnection&) = delete;

    // watch gets the socket of a local server before the server is first waited for and may refuse it.
    template <typename Watch> bool Open(std::string& problem, Watch watch)
    {
        Close();
        const int fd = OpenSocket(problem);
        if (fd == -1) {
            return false;
        }
        if (fd >= 0 && !watch(fd)) {
            CloseSocket(fd);
            problem = "stopped";
            return false;
        }
        return Handshake(fd, problem);
    }
    void Close();
    xcb_connection_t* Get() const { return connection; }
    std::uint32_t Root() const { return root; }

private:
    int OpenSocket(std::string& problem);
    static void CloseSocket(int fd);
    bool Handshake(int fd, std::string& problem);

    xcb_connection_t* connection = nullptr;
    std::uint32_t root = 0;
    int screenNumber = 0;
    std::string host;
    int displayNumber = 0;
};
