#pragma once

#include <QFont>
#include <QString>

#include <string>
#include <string_view>

// What the window's start needs of the system it runs on, one file for each
// (DesktopLinux.cpp, DesktopWindows.cpp).

// Before the application object is made: the session the window joins.
void PrepareSession();

// While the platform layer starts and the window first appears: if it has not appeared
// `seconds` from now, `line` goes to standard error and the process exits 1 (a platform
// that hangs, as Qt's xcb plugin does when memory runs out at the wrong moment).
// StopStartDeadline ends the wait.
void StartDeadline(std::string line, unsigned seconds);
void StopStartDeadline();

// When the process's memory is limited (ulimit -v), the limit in KiB; otherwise 0.
unsigned long long MemoryLimitKiB();

// From now on a memory fault (SIGSEGV, SIGBUS) or a library giving up (SIGTRAP, SIGABRT)
// writes `line` to standard error and exits 1 instead of dumping core; for a process
// whose memory is limited, where libraries that do not check an allocation fault when it
// fails, and GLib traps after saying it could not allocate.
void StopOnMemoryFault(std::string line);

// Makes the face the window is laid out for, "MS Sans Serif" 8 pt, ready to use, or a
// stand-in that keeps every caption whole where the system has no such face; after the
// application object is made and before any text is measured.
void UseDialogFont();

// The font the window shows for its form's font, `designed`: the dialog face as the
// system has it, or the stand-in.
QFont DialogFont(const QFont& designed);

// The family the dialog face comes as on this system, and whether it can be had at the
// screen's scale rather than its stand-in.
QString DialogFaceFamily();
bool DialogFaceAvailable(double devicePixelRatio);

// Where a platform plugin that Qt did not find comes from ("Debian package qt6-wayland"),
// or nothing for one the system does not have.
std::string PluginSource(std::string_view plugin);

// The folder the system's Qt platform plugins are installed in (empty where they come
// with the program), and a plugin's file name there and back: "xcb" is "libqxcb.so".
QString PlatformPluginFolder();
QString PlatformPluginFile(const QString& plugin);
QString PlatformPluginName(const QString& file);
