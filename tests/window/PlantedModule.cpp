// A window module that is not the program's own, for the start-up tests. Built with
// PLANTED it has the entry point and says on standard output that it ran; without, it is
// a stale module that lacks the entry point.
#include <cstdio>

#ifdef PLANTED
extern "C" int vorlands_run_window(int*, char**, const char*)
{
    std::puts("a planted module ran");
    return 0;
}
#else
extern "C" int vorlands_run_something_else()
{
    return 0;
}
#endif
