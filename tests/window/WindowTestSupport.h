#pragma once

#include "RefereeText.h"
#include "TSpinEdit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>

// Shows `window` and waits until it is exposed, active and has a focused control, as on a
// desktop: without a window manager nobody else activates it, so it asks itself; on Wayland
// the compositor does, in its own time. False when that never comes.
[[nodiscard]] inline bool ShowActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowExposed(window)
           && QTest::qWaitFor([window] { return window->isActiveWindow() && QApplication::focusWidget(); });
}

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

// The lines the window should show for the values it read, by the tests' own count.
inline QStringList ExpectedLines(int holes, int par, std::string_view sep = ",")
{
    QStringList lines;
    if (holes < 1 || holes > 19)
        return lines;
    for (const std::string& line : RefereeLines(holes, par, sep))
        lines << QString::fromStdString(line);
    return lines;
}

inline QStringList ListLines(const QListWidget* list)
{
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        lines << list->item(row)->text();
    return lines;
}

// Hands `use` the context menu that the next right click opens, once it is open (null when
// none opened), and then closes the menu if `use` has not.
inline void OnNextContextMenu(QObject* context, std::function<void(QMenu*)> use)
{
    QTimer::singleShot(0, context, [use = std::move(use)] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        use(menu);
        if (menu && menu->isVisible())
            menu->close();
    });
}

// How a suite's process ends once its tests have run: with their result, and on Wayland
// without taking Qt's Wayland connection down. Qt 6.4's Wayland client can deadlock
// there: its main-queue event thread, told to quit just after the main thread prepared a
// read on its behalf, leaves without cancelling that read, and the frame-event thread
// then waits in wl_display_read_events for that reader for ever, while the main thread
// waits in ~QWaylandDisplay for it (seen once in 150 runs on a busy machine).
inline int EndSuite(int result)
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(result);
    }
    return result;
}

// QTEST_MAIN, ending through EndSuite.
#define WINDOW_TEST_MAIN(TestObject)                                                                                   \
    int main(int argc, char* argv[])                                                                                   \
    {                                                                                                                  \
        QTest::Internal::callInitMain<TestObject>();                                                                   \
        QTEST_MAIN_SETUP()                                                                                             \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return EndSuite(QTest::qExec(&tc, argc, argv));                                                                \
    }
