#include "Output.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

bool IsConnected(DWORD stream)
{
    const HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// The console standard output shows, if it is one.
HANDLE Console()
{
    const HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) ? handle : nullptr;
}

} // namespace

// A program of the windows subsystem (vorlands.exe) started from a console has no
// standard streams of its own: it writes to that console, as vorlands.com does, unless
// the caller redirected them.
void ConnectStandardStreams()
{
    if (IsConnected(STD_OUTPUT_HANDLE) && IsConnected(STD_ERROR_HANDLE))
        return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!IsConnected(STD_OUTPUT_HANDLE))
        std::freopen("CONOUT$", "w", stdout);
    if (!IsConnected(STD_ERROR_HANDLE))
        std::freopen("CONOUT$", "w", stderr);
}

bool StandardOutputIsPipe()
{
    return GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_PIPE;
}

bool StandardOutputIsOpen()
{
    return IsConnected(STD_OUTPUT_HANDLE);
}

bool WriteStandardOutput(std::string_view text)
{
    // A console takes the text as UTF-16, whatever its code page; anything else gets the
    // UTF-8 bytes, each line ended as Windows ends lines (the stream's text mode).
    if (const HANDLE console = Console()) {
        if (std::fflush(stdout) != 0)
            return false;
        const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
        std::vector<wchar_t> wide(static_cast<std::size_t>(length));
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
        for (std::size_t done = 0; done < wide.size();) {
            DWORD written = 0;
            const auto chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 1 << 14));
            if (!WriteConsoleW(console, wide.data() + done, chunk, &written, nullptr) || written == 0)
                return false;
            done += written;
        }
        return true;
    }
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
}

std::string FlushStandardOutput()
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return std::strerror(errno);
    return {};
}

// Placed text is not built for Windows: there the threads hand their parts of a course
// to standard output in order.
std::optional<std::uint64_t> StandardOutputPlace()
{
    return std::nullopt;
}

bool WriteStandardOutputAt(std::uint64_t, std::string_view)
{
    errno = EBADF;
    return false;
}

void EndStandardOutputAt(std::uint64_t, bool) { }
