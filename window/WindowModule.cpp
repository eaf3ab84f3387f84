// The window as a module of its own, which the program loads only when the window is
// wanted: the command line then starts without Qt's GUI libraries. Its export list
// (module.map, module.def) holds this function alone.
#include "WindowModule.h"

#include "Startup.h"

extern "C" int vorlands_run_window(int* argc, char** argv, const char* thousandsSep)
{
    return RunWindow(*argc, argv, thousandsSep);
}
