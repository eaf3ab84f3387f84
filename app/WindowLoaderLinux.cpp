#include "WindowLoader.h"

#include "Quoted.h"
#include "WindowModule.h"

#include <dlfcn.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The folder the program runs from, with its trailing slash, or nothing when it cannot be
// known. /proc/self/exe first; without /proc (a container or a chroot may have none), the
// path the program was started by, which the kernel put in its auxiliary vector, made
// absolute and free of links. Through readlink and realpath rather than std::filesystem,
// which would bring a part of the C++ library into memory that nothing else here needs.
std::string ProgramFolder()
{
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length > 0 && static_cast<std::size_t>(length) < path.size()) {
        path.resize(static_cast<std::size_t>(length));
    } else {
        const auto* started = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
        char resolved[PATH_MAX];
        if (!started || !realpath(started, resolved))
            return {};
        path = resolved;
    }
    if (!path.starts_with('/'))
        return {};
    return path.substr(0, path.rfind('/') + 1);
}

} // namespace

int OpenWindow(int& argc, char** argv, const std::string& thousandsSep)
{
    // Code is never loaded by a relative path, which dlopen would take from the current
    // folder.
    const std::string folder = ProgramFolder();
    if (folder.empty()) {
        std::fprintf(stderr,
                     "vorlands: cannot open the window: the program cannot find its own folder, and so "
                     "its window's module\n");
        return 1;
    }
    const std::string module = folder + VORLANDS_WINDOW_MODULE;
    void* loaded = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    WindowEntry run = nullptr;
    if (loaded) {
        void* symbol = dlsym(loaded, WindowEntryPoint);
        static_assert(sizeof symbol == sizeof run);
        std::memcpy(&run, &symbol, sizeof run);
    }
    if (!run) {
        const char* why = dlerror();
        std::fprintf(stderr, "vorlands: cannot open the window: its module cannot be loaded (%s)\n",
                     Quoted(why ? why : module, ShownLibraryText).c_str());
        return 1;
    }
    return run(&argc, argv, thousandsSep.c_str());
}
