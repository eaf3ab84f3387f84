/*
 * Finishes the text of the message before any handler is installed, so that a handler only has to
 * read it; the memory limit is a separate query.
 */
#include "MemoryFaults.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

namespace {

// The line of the signal handler below, which may only write and exit.
std::string faultLine;

void MemoryFault(int)
{
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, faultLine.data(), faultLine.size());
    // Unlike exit, this runs no destructors or atexit functions, which could fault again.
    _exit(EXIT_FAILURE);
}

} // namespace

void StopOnMemoryFault(std::string line)
{
    faultLine = std::move(line) + "\n";
    struct sigaction action = {};
    action.sa_handler = MemoryFault;
    for (const int fault : {SIGSEGV, SIGBUS, SIGTRAP, SIGABRT})
        sigaction(fault, &action, nullptr);
}

unsigned long long MemoryLimitKiB()
{
    rlimit limit{};
    // A failed query counts as no limit.
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 0;
    return limit.rlim_cur / 1024;
}
