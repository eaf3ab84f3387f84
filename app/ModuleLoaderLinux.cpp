#include "ModuleLoader.h"

#include "Quoted.h"

#include <dlfcn.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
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

void* LoadModuleEntry(const char* file, const char* entry, const char* doing, const char* module)
{
    // Code is never loaded by a relative path, which dlopen would take from the current
    // folder.
    const std::string folder = ProgramFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "vorlands: cannot %s: the program cannot find its own folder, and so %s\n", doing, module);
        return nullptr;
    }
    const std::string path = folder + file;
    void* loaded = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* symbol = loaded ? dlsym(loaded, entry) : nullptr;
    if (!symbol) {
        const char* why = dlerror();
        std::fprintf(stderr, "vorlands: cannot %s: its module cannot be loaded (%s)\n", doing,
                     Quoted(why ? why : path, ShownLibraryText).c_str());
    }
    return symbol;
}
