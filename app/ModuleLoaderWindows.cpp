/*
 * Finds a module next to the running executable, loads it and hands back the address of one of its
 * functions as an untyped pointer. A failed load and a missing function end the same way, in one
 * line on standard error and a null result. A loaded module is not released here, since the
 * returned address points into it.
 */
#include "ModuleLoader.h"

#include "Quoted.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The text of a Windows error, as one line of UTF-8.
std::string SystemMessage(DWORD error)
{
    wchar_t* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER Windows allocates the text itself and stores its address
    // in text, hence the cast; the width mask keeps the message's own line breaks out.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
                                        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = "error " + std::to_string(error);
    if (length > 0) {
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
        message.assign(static_cast<std::size_t>(bytes), '\0');
        WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), message.data(), bytes, nullptr, nullptr);
        while (!message.empty() && (message.back() == ' ' || message.back() == '\r' || message.back() == '\n'))
            message.pop_back();
    }
    LocalFree(text);
    return message;
}

} // namespace

void* LoadModuleEntry(const char* file, const char* entry, const char* doing, const char*)
{
    // The module by its full path beside the program, never through the search path,
    // which would look in the current folder; its own DLLs are found beside it.
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    // A result equal to the buffer's size means the path was cut short, so the buffer doubles,
    // from 260 to 520 and on, until the path fits.
    while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) == path.size())
        path.resize(path.size() * 2);
    path.resize(length);
    path.resize(path.find_last_of(L'\\') + 1);
    path += std::wstring(file, file + std::strlen(file));
    HMODULE loaded = LoadLibraryExW(path.c_str(), nullptr,
                                    LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    void* symbol = nullptr;
    if (loaded) {
        const FARPROC found = GetProcAddress(loaded, entry);
        static_assert(sizeof found == sizeof symbol);
        // Copying the bytes turns the function pointer into a void* without a cast between the two
        // kinds.
        std::memcpy(&symbol, &found, sizeof symbol);
    }
    if (!symbol) {
        std::fprintf(stderr, "vorlands: cannot %s: its module cannot be loaded (%s)\n", doing,
                     Quoted(std::string(file) + ": " + SystemMessage(GetLastError()), ShownLibraryText).c_str());
    }
    return symbol;
}
