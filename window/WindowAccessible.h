#pragma once

#include <QAccessible>

class QObject;
class QString;

// How a screen reader sees the program's window, TForm1: as a frame, announced as a window
// when it becomes active, where Qt gives a plain widget's window the role of a filler.
QAccessibleInterface* WindowAccessibleFactory(const QString& className, QObject* object);
