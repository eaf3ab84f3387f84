#pragma once

#include "Courses.h"
#include "TSpinEdit.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <string_view>

// A turn of the mouse wheel over `widget`, delivered as the window system delivers it.
inline void Wheel(QWidget* widget, int clicks)
{
    const QPoint at = widget->mapTo(widget->window(), widget->rect().center());
    QWindow* window = widget->window()->windowHandle();
    QWindowSystemInterface::handleWheelEvent(window, at, window->mapToGlobal(at), {}, {0, 120 * clicks});
    QWindowSystemInterface::flushWindowSystemEvents();
}

// Where the style draws one of the entry's two buttons, to click or hold it there.
inline QPoint SpinButtonCentre(const TSpinEdit* edit, QStyle::SubControl button)
{
    QStyleOptionSpinBox option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.subControls = QStyle::SC_All;
    option.buttonSymbols = edit->buttonSymbols();
    option.frame = edit->hasFrame();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return edit->style()->subControlRect(QStyle::CC_SpinBox, &option, button, edit).center();
}

// The solver's lines, as the window's list holds them. The solver has tests of its own;
// here it tells what the window should show for the values it read.
inline QStringList SolverLines(int holes, int par, std::string_view sep = ",")
{
    QStringList lines;
    FindCourses(holes, par, [&](std::string_view line) {
        lines << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    }, sep);
    return lines;
}

inline QStringList ListLines(const QListWidget* list)
{
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        lines << list->item(row)->text();
    return lines;
}
