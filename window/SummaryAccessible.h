#pragma once

#include <QAccessible>

class QLabel;
class QString;

// How a screen reader sees a label whose text tells what a press found (one with the
// property "summary" set, Label3): as static text, with a text a screen reader can read and
// be told of when it changes, which Qt's own labels lack.
QAccessibleInterface* SummaryAccessibleFactory(const QString& className, QObject* object);

// Tells a screen reader that `label`'s text went from `before` to what it is now.
void AnnounceSummary(QLabel* label, const QString& before);
