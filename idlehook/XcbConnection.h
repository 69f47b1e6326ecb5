#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

struct xcb_connection_t;

// xcb hands out replies from malloc.
struct XcbFree
{
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using XcbReply = std::unique_ptr<T, XcbFree>;

// A connection of the backend's own to the X server named by DISPLAY. xcb rather than Xlib: errors
// come back with the reply instead of going to process-wide handlers that would end the program.
class CXcbConnection
{
public:
    CXcbConnection() = default;
    ~CXcbConnection() { Close(); }
    CXcbConnection(const CXcbConnection&) = delete;
    CXcbConnection& operator=(const CXcbConnection&) = delete;

    bool Open();
    void Close();
    // False once the server has gone away.
    bool Healthy() const;
    xcb_connection_t* Get() const { return connection; }
    std::uint32_t Root() const { return root; }

private:
    xcb_connection_t* connection = nullptr;
    std::uint32_t root = 0;
};
