#include "WindowLoader.h"

#include "Quoted.h"
#include "WindowModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

int OpenWindow(int& argc, char** argv, const std::string& thousandsSep)
{
    // The program's own path, through readlink rather than std::filesystem, which would
    // bring a part of the C++ library into memory that nothing else here needs.
    std::string module(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", module.data(), module.size());
    if (length > 0 && static_cast<std::size_t>(length) < module.size())
        module.resize(module.rfind('/', static_cast<std::size_t>(length)) + 1);
    else
        module.clear();
    module += VORLANDS_WINDOW_MODULE;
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
                     Quoted(why ? why : module, 200).c_str());
        return 1;
    }
    return run(&argc, argv, thousandsSep.c_str());
}
