#pragma once

#include <QAccessible>

class QObject;
class QString;

// How a screen reader sees a TSpinEdit: a spin button with its value, limits and step, and
// a text it can read and edit. What comes in that way keeps the entry's rules: text as a
// paste (TSpinEdit::ReplaceText), a value as TSpinEdit::SetNearest.
QAccessibleInterface* SpinEditAccessibleFactory(const QString& className, QObject* object);
