#include "Output.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t PipePieceBytes = 8192;

bool IsNullDevice(const struct stat& status)
{
    struct stat null = {};
    return S_ISCHR(status.st_mode) && stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode)
           && null.st_rdev == status.st_rdev;
}

bool IsPipe()
{
    struct stat status = {};
    return fstat(STDOUT_FILENO, &status) == 0 && S_ISFIFO(status.st_mode);
}

// After a write cut short: true once standard output can take more, where the write only
// would have waited (a signal, or a pipe or terminal left non-blocking by another program
// that shares it, as Node.js leaves its own); false for a real error, kept for the flush.
bool ReadyAgain()
{
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
        return false;
    pollfd output = {STDOUT_FILENO, POLLOUT, 0};
    while (poll(&output, 1, -1) == -1) {
        if (errno != EINTR)
            return false;
    }
    std::clearerr(stdout);
    return true;
}

} // namespace

// A file-size limit (ulimit -f) is an output that cannot be written, like a full disk: the
// write fails with EFBIG instead of SIGXFSZ ending the program, core and all.
void ConnectStandardStreams()
{
    std::signal(SIGXFSZ, SIG_IGN);
    // The pieces go out as they are, each in one write straight from the text: through a
    // buffer of stdio's, glibc copied every byte into it first. Unbuffered, a write cut
    // short also tells exactly how much went out, so that it can go on from there.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
}

bool StandardOutputIsPipe()
{
    return IsPipe();
}

bool StandardOutputIsOpen()
{
    return fcntl(STDOUT_FILENO, F_GETFD) != -1;
}

bool WriteStandardOutput(std::string_view text)
{
    // Into a pipe in pieces of a reader's usual read: a larger write fills the pipe's
    // 64 KiB and waits for the reader to drain it, which then waits for the writer, each
    // in turn (CSV at 100,000 holes into wc -c took 3.6 to 4.0 s in 1 MiB writes, 1.6 to
    // 1.8 s in 8 KiB ones). A file takes the text in one write.
    const std::size_t piece = IsPipe() ? PipePieceBytes : text.size();
    for (std::size_t done = 0; done < text.size();) {
        const std::size_t bytes = std::min(piece, text.size() - done);
        const std::size_t written = std::fwrite(text.data() + done, 1, bytes, stdout);
        done += written;
        if (written < bytes && !ReadyAgain())
            return false;
    }
    return true;
}

std::string FlushStandardOutput()
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return std::strerror(errno);
    return {};
}

std::optional<std::uint64_t> StandardOutputPlace()
{
    // A file opened to append takes every write at its end, wherever it was meant to go; a
    // terminal or a device has no places, the null device only ones that cost nothing.
    struct stat status = {};
    const int flags = fcntl(STDOUT_FILENO, F_GETFL);
    if (fstat(STDOUT_FILENO, &status) != 0 || flags == -1 || (flags & O_APPEND) != 0
        || !(S_ISREG(status.st_mode) || IsNullDevice(status)))
        return std::nullopt;
    const off_t at = lseek(STDOUT_FILENO, 0, SEEK_CUR);
    if (at < 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(at);
}

bool WriteStandardOutputAt(std::uint64_t at, std::string_view text)
{
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t written = pwrite(STDOUT_FILENO, text.data() + done, text.size() - done,
                                       static_cast<off_t>(at + done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

void EndStandardOutputAt(std::uint64_t at, bool cut)
{
    // Where this fails there is nothing more to do: the run already says why it failed.
    struct stat status = {};
    if (cut && fstat(STDOUT_FILENO, &status) == 0 && S_ISREG(status.st_mode)
        && ftruncate(STDOUT_FILENO, static_cast<off_t>(at)) != 0)
        errno = 0;
    lseek(STDOUT_FILENO, static_cast<off_t>(at), SEEK_SET);
}
