/* A small client of a real compositor for the idle tests:
     idle_wl_client motion N    moves the pointer N times through KWin's fake input, then ends
     idle_wl_client inhibit FD  maps a window that holds an idle inhibitor, writes "ready" to
                                descriptor FD and keeps the window until it is ended
     idle_wl_client ping        ends once the compositor has answered
   Exit status 2: the compositor lacks a global this needs. */
#define _GNU_SOURCE
#include "fake-input-client-protocol.h"
#include "idle-inhibit-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

/* Carries what the callbacks learn to the commands. It starts zeroed, so a pointer that is still
   null after the first roundtrip means the compositor does not offer that global. */
struct globals
{
    struct wl_compositor* compositor;
    struct wl_shm* shm;
    struct xdg_wm_base* wmBase;
    struct zwp_idle_inhibit_manager_v1* inhibitManager;
    struct org_kde_kwin_fake_input* fakeInput;
    /* Set by onSurfaceConfigure; inhibit waits for it before it attaches a buffer. */
    int configured;
};

/* Called once for each global during the first roundtrip in main. It binds version 1 whatever is
   offered, because asking for more than the advertised version is a protocol error. */
static void onGlobal(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                     uint32_t version)
{
    struct globals* g = data;
    (void)version;
    if (strcmp(interface, wl_compositor_interface.name) == 0) {
        g->compositor = wl_registry_bind(registry, name, &wl_compositor_interface, 1);
    } else if (strcmp(interface, wl_shm_interface.name) == 0) {
        g->shm = wl_registry_bind(registry, name, &wl_shm_interface, 1);
    } else if (strcmp(interface, xdg_wm_base_interface.name) == 0) {
        g->wmBase = wl_registry_bind(registry, name, &xdg_wm_base_interface, 1);
    } else if (strcmp(interface, zwp_idle_inhibit_manager_v1_interface.name) == 0) {
        g->inhibitManager = wl_registry_bind(registry, name, &zwp_idle_inhibit_manager_v1_interface, 1);
    } else if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0) {
        g->fakeInput = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 1);
    }
}

/* Does nothing, but the listener needs the entry: libwayland calls through it when a global goes
   away. */
static void onGlobalRemove(void* data, struct wl_registry* registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

/* A compositor may take a window that leaves pings unanswered for hung. This runs from within the
   dispatch loops of inhibit. */
static void onPing(void* data, struct xdg_wm_base* wmBase, uint32_t serial)
{
    (void)data;
    xdg_wm_base_pong(wmBase, serial);
}

static void onSurfaceConfigure(void* data, struct xdg_surface* surface, uint32_t serial)
{
    struct globals* g = data;
    /* The configure has to be acknowledged before a commit may attach the first buffer. */
    xdg_surface_ack_configure(surface, serial);
    g->configured = 1;
}

/* Makes an all-white buffer in shared memory, or returns NULL when the memory cannot be had. For
   64 x 64 the stride is 256 bytes and the size 16384. */
static struct wl_buffer* whiteBuffer(struct wl_shm* shm, int width, int height)
{
    const int stride = width * 4;
    const int size = stride * height;
    const int fd = memfd_create("idle-test-buffer", MFD_CLOEXEC);
    /* A new memfd is empty, and touching a mapping beyond the end of its file would raise SIGBUS. */
    if (fd < 0 || ftruncate(fd, size) != 0) {
        return NULL;
    }
    void* pixels = mmap(NULL, (size_t)size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) {
        close(fd);
        return NULL;
    }
    memset(pixels, 0xFF, (size_t)size);
    munmap(pixels, (size_t)size);
    struct wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
    struct wl_buffer* buffer =
        wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
    /* The buffer keeps the pool's memory alive, and libwayland has duplicated the descriptor for
       sending, so both can go here. */
    wl_shm_pool_destroy(pool);
    close(fd);
    return buffer;
}

static int motion(struct wl_display* display, struct globals* g, int count)
{
    if (!g->fakeInput) {
        fputs("no org_kde_kwin_fake_input\n", stderr);
        return 2;
    }
    /* Has to come before the motions, since KWin ignores fake input from a client that has not
       authenticated. */
    org_kde_kwin_fake_input_authenticate(g->fakeInput, "zelta-idle-test", "idle library test");
    for (int i = 0; i < count; ++i) {
        /* The x steps alternate between 3 and -3 while y gains 1 each time: four motions end at x
           + 0, y + 4, away from the screen edges. No step is zero. */
        org_kde_kwin_fake_input_pointer_motion(g->fakeInput, wl_fixed_from_int(i % 2 ? -3 : 3),
                                               wl_fixed_from_int(1));
    }
    /* Requests may still sit in the client's buffer. The roundtrip sends them and waits until the
       compositor has handled them, so the disconnect that follows loses none. */
    return wl_display_roundtrip(display) < 0 ? 1 : 0;
}

/* Returns 2 when a global is missing and 1 when something fails or the connection ends. There is
   no successful return, because the window is kept until the process is ended. */
static int inhibit(struct wl_display* display, struct globals* g, int readyFd)
{
    static const struct xdg_wm_base_listener wmListener = {onPing};
    static const struct xdg_surface_listener surfaceListener = {onSurfaceConfigure};
    if (!g->compositor || !g->shm || !g->wmBase || !g->inhibitManager) {
        fputs("no window or idle inhibitor support\n", stderr);
        return 2;
    }
    xdg_wm_base_add_listener(g->wmBase, &wmListener, g);
    struct wl_surface* surface = wl_compositor_create_surface(g->compositor);
    struct xdg_surface* xdgSurface = xdg_wm_base_get_xdg_surface(g->wmBase, surface);
    xdg_surface_add_listener(xdgSurface, &surfaceListener, g);
    struct xdg_toplevel* toplevel = xdg_surface_get_toplevel(xdgSurface);
    xdg_toplevel_set_title(toplevel, "idle inhibitor");
    /* This commit has no buffer on purpose: it asks for the first configure, and attaching a
       buffer before that is a protocol error. */
    wl_surface_commit(surface);
    while (!g->configured) {
        if (wl_display_dispatch(display) < 0) {
            return 1;
        }
    }
    struct wl_buffer* buffer = whiteBuffer(g->shm, 64, 64);
    if (!buffer) {
        return 1;
    }
    /* Created before the commit that maps the window, so the inhibitor is in place from the moment
       the window shows. */
    zwp_idle_inhibit_manager_v1_create_inhibitor(g->inhibitManager, surface);
    wl_surface_attach(surface, buffer, 0, 0);
    wl_surface_damage(surface, 0, 0, 64, 64);
    wl_surface_commit(surface);
    /* Makes sure the compositor has handled the inhibitor and the mapping before the reader is
       told "ready". */
    if (wl_display_roundtrip(display) < 0) {
        return 1;
    }
    if (write(readyFd, "ready\n", 6) != 6) {
        return 1;
    }
    close(readyFd);
    /* The empty loop keeps answering pings through onPing until the connection breaks. */
    while (wl_display_dispatch(display) >= 0) {
    }
    return 1;
}

int main(int argc, char** argv)
{
    /* Static because libwayland stores the pointer to a listener and does not copy the table. */
    static const struct wl_registry_listener registryListener = {onGlobal, onGlobalRemove};
    if (argc < 2) {
        fputs("usage: idle_wl_client motion N | inhibit FD | ping\n", stderr);
        return 64;
    }
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fputs("cannot connect to the compositor\n", stderr);
        return 1;
    }
    struct globals g;
    memset(&g, 0, sizeof g);
    wl_registry_add_listener(wl_display_get_registry(display), &registryListener, &g);
    /* The compositor announces its globals before it answers the roundtrip, so one is enough to
       fill g. */
    if (wl_display_roundtrip(display) < 0) {
        return 1;
    }
    /* Stays 64 for an unknown command or a wrong number of arguments. */
    int status = 64;
    if (strcmp(argv[1], "motion") == 0 && argc == 3) {
        status = motion(display, &g, atoi(argv[2]));
    } else if (strcmp(argv[1], "ping") == 0) {
        /* The roundtrip above was already the answer that ping waits for. */
        status = 0;
    } else if (strcmp(argv[1], "inhibit") == 0 && argc == 3) {
        status = inhibit(display, &g, atoi(argv[2]));
    }
    wl_display_disconnect(display);
    return status;
}
