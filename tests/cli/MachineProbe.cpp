// Prints what the command line reads of the machine it may use: "cores" the processors,
// "memory" the bytes of room; for tests that set the system's limits.
#include "Machine.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "cores") == 0)
        return std::printf("%d\n", AvailableCores()) > 0 ? 0 : 1;
    if (argc == 2 && std::strcmp(argv[1], "memory") == 0)
        return std::printf("%zu\n", MemoryRoom()) > 0 ? 0 : 1;
    std::fputs("usage: machine_probe cores|memory\n", stderr);
    return 2;
}
