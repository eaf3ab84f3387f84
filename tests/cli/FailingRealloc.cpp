// Preloaded into the program by the command-line test: every reallocation larger than
// FAIL_REALLOC_ABOVE bytes fails, as one would when memory runs out just there.
#include <dlfcn.h>

#include <cerrno>
#include <cstdlib>

extern "C" void* realloc(void* block, std::size_t bytes)
{
    using Realloc = void* (*)(void*, std::size_t);
    static const auto real = reinterpret_cast<Realloc>(dlsym(RTLD_NEXT, "realloc"));
    static const char* const limit = std::getenv("FAIL_REALLOC_ABOVE");
    static const unsigned long above = limit ? std::strtoul(limit, nullptr, 10) : -1ul;
    if (bytes > above) {
        errno = ENOMEM;
        return nullptr;
    }
    return real(block, bytes);
}
