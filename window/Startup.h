#pragma once

#include <QIcon>

#include <span>
#include <string>
#include <string_view>

// Opens the window and runs it until it is closed; returns the exit status. Qt takes
// its own options (-style, -platform, -display...) out of argc and argv. A start that
// cannot open a window writes its cause on standard error in one line and returns 1.
int RunWindow(int& argc, char** argv, std::string thousandsSep);

// What the window needs of the application before it is made, all in one place: the
// dialog face it is laid out for, the desktop entry it belongs to, and Qt's own
// translations for the system locale. Call once, right after the
// application object and before any text is measured or shown.
void PrepareApplication();

// The window icon, the program's own 48-pixel rendering. RunWindow sets it only once the
// window is painted, since decoding it costs more than anything else on the way there.
QIcon WindowIcon();

// The one line that says why the platform layer could not start, from what Qt reported
// on the way: `platformMessages` are its warnings (the qt.qpa ones and the Wayland
// client's), `fatal` is its final message. Names a missing display, a display that
// cannot be reached, a plugin that is not installed (with the Debian package that has
// it) or one that does not exist (with those that do).
std::string StartFailureCause(std::span<const std::string> platformMessages, std::string_view fatal);
