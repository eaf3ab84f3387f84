#include "StartDeadline.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

namespace {

// The line of the signal handler below, which may only write and exit.
std::string deadlineLine;

void MissedStartDeadline(int)
{
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, deadlineLine.data(), deadlineLine.size());
    _exit(EXIT_FAILURE);
}

} // namespace

void StartDeadline(std::string line, unsigned seconds)
{
    deadlineLine = std::move(line) + "\n";
    struct sigaction action = {};
    action.sa_handler = MissedStartDeadline;
    sigaction(SIGALRM, &action, nullptr);
    alarm(seconds);
}

void StopStartDeadline()
{
    alarm(0);
    signal(SIGALRM, SIG_DFL);
}
