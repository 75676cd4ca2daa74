// Preloaded into a program by startup.sh: when the program asks the X server to map its first window,
// prints the CPU time the process has used so far and ends it. CPU time, unlike the time on the clock,
// hardly changes when other work shares the machine, so start-up can be compared while it is busy.
#include <cstdint>
#include <cstdio>
#include <ctime>

#include <dlfcn.h>
#include <unistd.h>

extern "C" {

struct xcb_connection_t;
struct xcb_void_cookie_t {
    unsigned int sequence;
};

xcb_void_cookie_t xcb_map_window(xcb_connection_t* connection, std::uint32_t window)
{
    using MapWindow = xcb_void_cookie_t (*)(xcb_connection_t*, std::uint32_t);
    const auto mapWindow = reinterpret_cast<MapWindow>(dlsym(RTLD_NEXT, "xcb_map_window"));
    const xcb_void_cookie_t cookie = mapWindow(connection, window);
    timespec cpu {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::fprintf(stderr, "map-clock cpu-ms %.2f\n", static_cast<double>(cpu.tv_sec) * 1e3 + cpu.tv_nsec / 1e6);
    _exit(0);
    return cookie;
}
}
