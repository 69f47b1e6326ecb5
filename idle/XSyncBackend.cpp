/*
 * Reads the idle time from a system counter of the X server. connect() opens the watched socket,
 * initializes the extension and looks the counter up by name; queryIdle() then asks for that
 * counter by the id kept in m_counter, which holds for this connection's server only.
 */
#include "idle/XSyncBackend.h"

#include <cstring>
#include <xcb/sync.h>

namespace zelta {

namespace {

// Walks the counter list by hand: libxcb's iterator takes the C struct's size (16 bytes) for the
// 14 bytes an entry has on the wire and reads the names from the wrong place.
std::uint32_t findIdleCounter(const xcb_sync_list_system_counters_reply_t* list)
{
    static constexpr char idleName[] = "IDLETIME";
    const auto* entry = reinterpret_cast<const std::uint8_t*>(list + 1);
    const auto* end = reinterpret_cast<const std::uint8_t*>(list) + 32 + std::size_t(list->length) * 4;
    // An entry is a 4-byte id, an 8-byte resolution, a 2-byte name length and the name, so 14
    // bytes must remain before the fields are read.
    for (std::uint32_t i = 0; i < list->counters_len && end - entry >= 14; ++i) {
        std::uint32_t counter = 0;
        std::uint16_t nameLength = 0;
        std::memcpy(&counter, entry, sizeof counter);
        std::memcpy(&nameLength, entry + 12, sizeof nameLength);
        // A name reaching past the end of the reply ends the search as not found.
        if (end - entry - 14 < nameLength) {
            break;
        }
        if (nameLength == sizeof idleName - 1 && std::memcmp(entry + 14, idleName, nameLength) == 0) {
            return counter;
        }
        // Entries are padded to four bytes: for an 8-byte name, 14 + 8 + 3 = 25 is rounded down to
        // 24.
        entry += (14 + nameLength + 3) & ~3u;
    }
    return 0;
}

} // namespace

bool XSyncBackend::connect(IdleClock::time_point)
{
    std::string failure;
    if (!m_x.open(failure, [this](int fd) { return watch(fd); })) {
        setProblem(failure);
        unwatch();
        return false;
    }
    xcb_connection_t* c = m_x.get();
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_sync_id);
    if (!extension || !extension->present) {
        disconnect();
        return false;
    }
    XcbReply<xcb_sync_initialize_reply_t> init(xcb_sync_initialize_reply(
        c, xcb_sync_initialize(c, XCB_SYNC_MAJOR_VERSION, XCB_SYNC_MINOR_VERSION), nullptr));
    XcbReply<xcb_sync_list_system_counters_reply_t> list(
        xcb_sync_list_system_counters_reply(c, xcb_sync_list_system_counters(c), nullptr));
    if (!init || !list) {
        disconnect();
        return false;
    }
    m_counter = findIdleCounter(list.get());
    // 0 is never a valid X resource id, so it can stand for "not found".
    if (m_counter == 0) {
        disconnect();
        return false;
    }
    return true;
}

void XSyncBackend::disconnect()
{
    unwatch();
    m_x.close();
}

bool XSyncBackend::queryIdle(std::uint64_t& idleMs, IdleClock::time_point)
{
    xcb_connection_t* c = m_x.get();
    XcbReply<xcb_sync_query_counter_reply_t> reply(
        xcb_sync_query_counter_reply(c, xcb_sync_query_counter(c, m_counter), nullptr));
    if (!reply || reply->counter_value.hi < 0) {
        setProblem("the IDLETIME counter could not be read");
        return false;
    }
    // The counter arrives as two 32-bit halves: hi 1 and lo 5 give 4294967301 ms. A negative hi
    // was rejected above.
    idleMs = (std::uint64_t(std::uint32_t(reply->counter_value.hi)) << 32) | reply->counter_value.lo;
    return true;
}

} // namespace zelta
