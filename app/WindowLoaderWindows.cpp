/*
 * Loads the window's module from the executable's own folder, looks up its entry point and runs
 * the window through it, passing on its exit status. A module that cannot be loaded and one
 * without the entry point share one error line and status 1. The module stays loaded while the
 * window's code runs.
 */
#include "WindowLoader.h"

#include "Quoted.h"
#include "WindowModule.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The text of a Windows error, as one line of UTF-8.
std::string SystemMessage(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
                                        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // This stays the message when Windows has no text for the code: 5 would give "error 5".
    std::string message = "error " + std::to_string(error);
    if (length > 0) {
        // The first conversion only measures the UTF-8 bytes and the second writes them; as the
        // length is passed in, no terminating null is counted.
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
        message.assign(static_cast<std::size_t>(bytes), '\0');
        WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), message.data(), bytes, nullptr, nullptr);
        while (!message.empty() && (message.back() == ' ' || message.back() == '\r' || message.back() == '\n'))
            message.pop_back();
    }
    // Windows allocated this buffer, so LocalFree must release it; when no message was found the
    // pointer is still null, which LocalFree accepts.
    LocalFree(text);
    return message;
}

} // namespace

int OpenWindow(int& argc, char** argv, const std::string& thousandsSep)
{
    // The module by its full path beside the program, never through the search path,
    // which would look in the current folder; its own DLLs are found beside it.
    std::wstring module(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, module.data(), static_cast<DWORD>(module.size()))) == module.size())
        module.resize(module.size() * 2);
    module.resize(length);
    module.resize(module.find_last_of(L'\\') + 1);
    module += L"" VORLANDS_WINDOW_MODULE;
    HMODULE loaded = LoadLibraryExW(module.c_str(), nullptr,
                                    LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    WindowEntry run = nullptr;
    if (loaded) {
        const FARPROC symbol = GetProcAddress(loaded, WindowEntryPoint);
        static_assert(sizeof symbol == sizeof run);
        std::memcpy(&run, &symbol, sizeof run);
    }
    if (!run) {
        std::fprintf(stderr, "vorlands: cannot open the window: its module cannot be loaded (%s)\n",
                     Quoted(VORLANDS_WINDOW_MODULE ": " + SystemMessage(GetLastError()), ShownLibraryText).c_str());
        return 1;
    }
    return run(&argc, argv, thousandsSep.c_str());
}
