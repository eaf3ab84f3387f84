#include "BellCounter.h"

#include <QGuiApplication>

// After Qt's headers: Xlib's macros (None, Bool, Status...) would break them.
#include <X11/XKBlib.h>
#include <xcb/xcb.h>

#include <cstdlib>

struct BellCounter::Connections
{
    xcb_connection_t* program = nullptr;
    Display* listener = nullptr;
    int xkbEventBase = 0;
};

BellCounter::BellCounter()
    : x_(std::make_unique<Connections>())
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    x_->program = x11->connection();
    int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    x_->listener = XkbOpenDisplay(nullptr, &x_->xkbEventBase, &error, &major, &minor, &opcode);
    if (x_->listener) {
        XkbSelectEvents(x_->listener, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
        XSync(x_->listener, False);
    }
}

BellCounter::~BellCounter()
{
    if (x_->listener)
        XCloseDisplay(x_->listener);
}

bool BellCounter::isValid() const
{
    return x_->listener != nullptr;
}

int BellCounter::count()
{
    // A round trip on the program's own connection makes the server carry out its
    // requests, in order; one on ours brings in the events they caused.
    std::free(xcb_get_input_focus_reply(x_->program, xcb_get_input_focus(x_->program), nullptr));
    XSync(x_->listener, False);
    while (XPending(x_->listener) > 0) {
        XkbEvent event;
        XNextEvent(x_->listener, &event.core);
        if (event.type == x_->xkbEventBase && event.any.xkb_type == XkbBellNotify)
            ++bells_;
    }
    return bells_;
}
