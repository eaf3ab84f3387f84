#include "Output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

void ConnectStandardStreams() { }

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
