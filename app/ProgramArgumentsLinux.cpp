/*
 * Copies argv past its first entry; argc 0 gives an empty list.
 */
#include "ProgramArguments.h"

std::vector<std::string> ProgramArguments(int argc, char* argv[])
{
    return {argv + (argc > 0 ? 1 : 0), argv + argc};
}
