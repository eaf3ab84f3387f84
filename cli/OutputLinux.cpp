#include "Output.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

// A file-size limit (ulimit -f) is an output that cannot be written, like a full disk: the
// write fails with EFBIG instead of SIGXFSZ ending the program, core and all.
void ConnectStandardStreams()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

bool StandardOutputIsOpen()
{
    return fcntl(STDOUT_FILENO, F_GETFD) != -1;
}

bool WriteStandardOutput(std::string_view text)
{
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
}

std::string FlushStandardOutput()
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return std::strerror(errno);
    return {};
}
