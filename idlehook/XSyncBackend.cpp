/*
 * Finds the X server's IDLETIME counter through the SYNC extension and reads it as milliseconds of
 * idle time. Connect stores the counter's id, which QueryIdle then uses, so each new connection
 * looks it up again.
 */
#include "idlehook/XSyncBackend.h"

#include <cstring>
#include <xcb/sync.h>

bool CXSyncBackend::Connect()
{
    if (!x.Open()) {
        return false;
    }
    xcb_connection_t* c = x.Get();
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_sync_id);
    if (!extension || !extension->present) {
        x.Close();
        return false;
    }
    // SYNC asks clients to initialize it before any other of its requests.
    XcbReply<xcb_sync_initialize_reply_t> init(xcb_sync_initialize_reply(
        c, xcb_sync_initialize(c, XCB_SYNC_MAJOR_VERSION, XCB_SYNC_MINOR_VERSION), nullptr));
    XcbReply<xcb_sync_list_system_counters_reply_t> list(
        xcb_sync_list_system_counters_reply(c, xcb_sync_list_system_counters(c), nullptr));
    if (!init || !list) {
        x.Close();
        return false;
    }
    counter = 0;
    static constexpr char idleName[] = "IDLETIME";
    for (auto it = xcb_sync_list_system_counters_counters_iterator(list.get()); it.rem > 0;
         xcb_sync_systemcounter_next(&it)) {
        const int length = xcb_sync_systemcounter_name_length(it.data);
        // The name in the reply has no terminating null, so its length must be 8 before the bytes
        // are compared.
        if (length == int(sizeof idleName - 1) &&
            std::memcmp(xcb_sync_systemcounter_name(it.data), idleName, length) == 0) {
            counter = it.data->counter;
            break;
        }
    }
    // Zero is no valid X id, so it marks a missing counter.
    if (counter == 0) {
        x.Close();
        return false;
    }
    return true;
}

void CXSyncBackend::Disconnect()
{
    x.Close();
}

bool CXSyncBackend::QueryIdle(std::uint64_t& idleMs)
{
    xcb_connection_t* c = x.Get();
    XcbReply<xcb_sync_query_counter_reply_t> reply(
        xcb_sync_query_counter_reply(c, xcb_sync_query_counter(c, counter), nullptr));
    if (!reply || reply->counter_value.hi < 0) {
        return false;
    }
    // The value comes in two 32-bit halves: hi 1 and lo 5 make 4294967301.
    idleMs = (std::uint64_t(std::uint32_t(reply->counter_value.hi)) << 32) | reply->counter_value.lo;
    return true;
}
