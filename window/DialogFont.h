#pragma once

#include <QFont>
#include <QString>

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
