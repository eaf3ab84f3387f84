#include "Session.h"

#include <QByteArray>
#include <QtGlobal>

#include <unistd.h>

// Asked for the session bus when none is known, libdbus starts one of its own through
// X11 autolaunch: a daemon that outlives the program and writes ~/.dbus. Point it at the
// standard per-user bus instead, which is either there or refused at once.
void PrepareSession()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        runtime = "/run/user/" + QByteArray::number(getuid());
    // D-Bus addresses escape every byte outside [-0-9A-Za-z_/.\*] as %XX.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (runtime + "/bus").toPercentEncoding("/\\*", "~"));
}
