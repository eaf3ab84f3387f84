#pragma once

#include <QAccessible>

class QObject;
class QString;

// How a screen reader sees the program's window, TForm1: as a frame, announced as a window
// when it becomes active, where Qt gives a plain widget's window the role of a filler; and
// its "Solve it" button as Qt's buttons are seen, but never as the default button, which
// Enter in an entry would press.
QAccessibleInterface* WindowAccessibleFactory(const QString& className, QObject* object);
