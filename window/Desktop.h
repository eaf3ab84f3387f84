#pragma once

#include <string>
#include <string_view>

// What the window's start needs of the system it runs on, one file for each
// (DesktopLinux.cpp, DesktopWindows.cpp).

// Before the application object is made: the session the window joins.
void PrepareSession();

// The face the window is laid out for, "MS Sans Serif" 8 pt, or a stand-in that keeps
// every caption whole where the system has no such face; after the application object
// is made and before any text is measured.
void UseDialogFont();

// Whether the dialog face itself can be had at the screen's scale, rather than its stand-in.
bool DialogFaceAvailable(double devicePixelRatio);

// Where a platform plugin that Qt did not find comes from ("Debian package qt6-wayland"),
// or nothing for one the system does not have.
std::string PluginSource(std::string_view plugin);
