#pragma once

#include <QAccessible>

class QLabel;
class QWidget;
class QString;

// How a screen reader sees a label whose text tells what a press found (one with the
// property "summary" set, Label3): as static text, with a text a screen reader can read and
// be told of when it changes, which Qt's own labels lack.
QAccessibleInterface* SummaryAccessibleFactory(const QString& className, QObject* object);

// A widget of no size and no paint on `parent`, by which AnnounceSummary has a screen
// reader speak a summary however the focus lies: a notification, which a screen reader
// presents whenever one is shown (Orca does; it passes over text changes away from the
// focus, and Qt sends a description change without its text).
QWidget* MakeSummaryAnnouncer(QWidget* parent);

// Tells a screen reader that `label`'s text went from `before` to what it is now: as the
// label's text change, and as `announcer`'s notification.
void AnnounceSummary(QLabel* label, const QString& before, QWidget* announcer);
