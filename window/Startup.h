#pragma once

#include <QIcon>

#include <string>

// Opens the window and runs it until it is closed; returns the exit status. Qt takes
// its own options (-style, -platform, -display...) out of argc and argv. A start that
// cannot open a window writes its cause on standard error in one line and exits 1. Every
// message Qt logs during the run reaches standard error escaped, one line each.
int RunWindow(int& argc, char** argv, std::string thousandsSep);

// What the window needs of the application before it is made, all in one place: the
// dialog face it is laid out for, the desktop entry it belongs to, and Qt's own
// translations for the system locale. Call once, right after the
// application object and before any text is measured or shown.
void PrepareApplication();

// The window icon, the program's own 48-pixel rendering; none when the program's resources
// do not hold it as built. RunWindow sets it only once the window is painted: it costs more
// than anything else on the way there.
QIcon WindowIcon();
