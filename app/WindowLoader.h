#pragma once

#include <string>

// Loads the window's module from beside the program (VORLANDS_WINDOW_MODULE, relative to
// the program's folder, in the build tree as once installed) and runs the window; returns
// its exit status, or 1 with one line on standard error when the module cannot be loaded.
int OpenWindow(int& argc, char** argv, const std::string& thousandsSep);
