// The window as a module of its own, which the program loads only when the window is
// wanted: the command line then starts without Qt's GUI libraries.
#include "WindowModule.h"

#include "Startup.h"

extern "C" __attribute__((visibility("default"))) int vorlands_run_window(int* argc, char** argv,
                                                                          const char* thousandsSep)
{
    return RunWindow(*argc, argv, thousandsSep);
}
