#pragma once

// What the program sees of the window: a module of its own, loaded only when the window is
// wanted, with one function that the program finds by its name, WindowEntryPoint.
extern "C" {
// Opens the window and runs it until it is closed; returns the exit status. Qt takes its
// own options out of *argc and argv; the counts show `thousandsSep` (UTF-8) between digit
// groups. A start that cannot open a window says why in one line and returns 1.
int vorlands_run_window(int* argc, char** argv, const char* thousandsSep);
}

inline constexpr const char* WindowEntryPoint = "vorlands_run_window";
using WindowEntry = decltype(&vorlands_run_window);
