#pragma once

#include <cstring>

// The function `entry` of the module `file`, which lies beside the program (relative to
// the program's folder, in the build tree as once installed), or null once one line on
// standard error has said that the program cannot `doing` ("open the window") and why;
// `module` names the module in that line when the program's folder cannot be found ("its
// window's module"). One file for each system (ModuleLoaderLinux.cpp,
// ModuleLoaderWindows.cpp).
void* LoadModuleEntry(const char* file, const char* entry, const char* doing, const char* module);

// The same, as the function type `Entry` that the module's header gives it.
template <typename Entry>
Entry LoadEntry(const char* file, const char* entry, const char* doing, const char* module)
{
    void* symbol = LoadModuleEntry(file, entry, doing, module);
    Entry run = nullptr;
    static_assert(sizeof symbol == sizeof run);
    std::memcpy(&run, &symbol, sizeof run);
    return run;
}
