#include "Desktop.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QFont>

#include <fontconfig/fontconfig.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

// Debian's fonts-wine has a face of the dialog face's name and metrics, outside the
// folders fontconfig searches, with bitmaps for one size only.
constexpr const char* DialogFaceFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";

// Debian's packages of the platform plugins that Qt 6 names.
// clang-format off
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> PluginPackages{{
    {"wayland", "qt6-wayland"}, {"wayland-egl", "qt6-wayland"},
    {"xcb", "qt6-qpa-plugins"}, {"eglfs", "qt6-qpa-plugins"}, {"linuxfb", "qt6-qpa-plugins"},
    {"minimal", "qt6-qpa-plugins"}, {"minimalegl", "qt6-qpa-plugins"}, {"offscreen", "qt6-qpa-plugins"},
    {"vnc", "qt6-qpa-plugins"}, {"vkkhrdisplay", "qt6-qpa-plugins"},
}};
// clang-format on

// The lines of the signal handlers below, which may only write and exit.
std::string deadlineLine;
std::string faultLine;

void MissedStartDeadline(int)
{
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, deadlineLine.data(), deadlineLine.size());
    _exit(EXIT_FAILURE);
}

void MemoryFault(int)
{
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, faultLine.data(), faultLine.size());
    _exit(EXIT_FAILURE);
}

} // namespace

void StartDeadline(std::string line, unsigned seconds)
{
    deadlineLine = std::move(line) + "\n";
    struct sigaction action = {};
    action.sa_handler = MissedStartDeadline;
    sigaction(SIGALRM, &action, nullptr);
    alarm(seconds);
}

void StopStartDeadline()
{
    alarm(0);
    signal(SIGALRM, SIG_DFL);
}

void StopOnMemoryFault(std::string line)
{
    faultLine = std::move(line) + "\n";
    struct sigaction action = {};
    action.sa_handler = MemoryFault;
    for (const int fault : {SIGSEGV, SIGBUS, SIGTRAP, SIGABRT})
        sigaction(fault, &action, nullptr);
}

unsigned long long MemoryLimitKiB()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 0;
    return limit.rlim_cur / 1024;
}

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

// A scaled screen takes a scalable narrow sans instead of the dialog face, as does a
// system without fonts-wine: both keep every caption whole. The face goes to fontconfig by
// its absolute path before Qt first lists the fonts: Qt's addApplicationFont() would also
// make fontconfig open ":/non-existent", relative to the current folder.
void UseDialogFont()
{
    if (qApp->devicePixelRatio() == 1.0)
        FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(DialogFaceFile));
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Nimbus Sans Narrow"),
                                QStringLiteral("Arial Narrow")});
}

QFont DialogFont(const QFont& designed)
{
    return designed;
}

QString DialogFaceFamily()
{
    return QStringLiteral("MS Sans Serif");
}

bool DialogFaceAvailable(double devicePixelRatio)
{
    return devicePixelRatio == 1.0 && QFile::exists(QString::fromLatin1(DialogFaceFile));
}

std::string PluginSource(std::string_view plugin)
{
    for (const auto& [name, package] : PluginPackages)
        if (plugin == name)
            return "Debian package " + std::string(package);
    return {};
}

QString PlatformPluginFolder()
{
    return QStringLiteral(VORLANDS_QT_PLATFORM_PLUGINS);
}

QString PlatformPluginFile(const QString& plugin)
{
    return QStringLiteral("libq") + plugin + QStringLiteral(".so");
}

QString PlatformPluginName(const QString& file)
{
    return file.mid(4).chopped(3);
}
