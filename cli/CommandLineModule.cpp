// The command line as a module of its own, which the program loads only when the
// arguments ask for it. Its export list (module.map, module.def) holds this function alone.
#include "CommandLineModule.h"

#include "CommandLine.h"

extern "C" int vorlands_run_command_line(const Invocation* invocation, const char* thousandsSep)
{
    return RunCommandLine(*invocation, thousandsSep);
}
