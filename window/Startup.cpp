#include "Startup.h"

#include "DialogFont.h"
#include "MemoryFaults.h"
#include "PlatformPlugins.h"
#include "QtOptions.h"
#include "QtTranslations.h"
#include "Quoted.h"
#include "ResourceLimits.h"
#include "Session.h"
#include "StartDeadline.h"
#include "StartFailure.h"
#include "SummaryAccessible.h"
#include "U_Vorlands.h"
#include "WindowAccessible.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLibrary>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QResource>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// What Qt logs, from the application object's construction to the end of the run. A
// message handler is a plain function, so this lives at file level. Until the start is
// through, the platform layer's words are kept for a failure and the rest for afterwards;
// then each message is printed as it comes.
struct StartupLog
{
    std::vector<std::string> platform;  // the platform layer's own words, for a failure
    std::vector<std::string> others;    // everything else, printed once the start is through
    std::vector<std::string> arguments; // the command line as given, before Qt takes its options
    bool started = false;
};
StartupLog startupLog;

// Long enough for any platform that starts at all, on however busy a machine.
constexpr unsigned StartSeconds = 10;
// The fewest bits a pixel of the screen the window can be drawn on.
constexpr int LeastScreenDepth = 15;

[[noreturn]] void Fail(const std::string& cause)
{
    std::fprintf(stderr, "vorlands: cannot open the window: %s\n", cause.c_str());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

[[noreturn]] void Stop(const std::string& cause)
{
    if (!startupLog.started)
        Fail(cause);
    std::fprintf(stderr, "vorlands: the window stopped: %s\n", cause.c_str());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

// Memory that runs out is one line and exit 1, whether operator new finds none or Qt
// throws std::bad_alloc where it checks its own allocations; any other uncaught exception
// ends the program as it would have.
void StopWhenMemoryRunsOut()
{
    std::set_new_handler([] { Stop("out of memory"); });
    std::set_terminate([] {
        if (const std::exception_ptr exception = std::current_exception()) {
            try {
                std::rethrow_exception(exception);
            } catch (const std::bad_alloc&) {
                Stop("out of memory");
            } catch (...) {
            }
        }
        std::abort();
    });
}

std::optional<std::string> Environment(const char* name)
{
    if (const char* value = std::getenv(name))
        return std::string(value);
    return std::nullopt;
}

// The folders Qt looks in for a platform plugin, but for the program's own, which it
// knows only once the application object is made.
QStringList SearchedPluginFolders(std::span<const std::string> arguments)
{
    QStringList searched;
    if (const auto path = QtOptionValue(arguments, "platformpluginpath"))
        searched += QString::fromLocal8Bit(*path).split(QDir::listSeparator(), Qt::SkipEmptyParts);
    searched += qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    // Qt lists only the library folders that exist; the one qt.conf names is shown anyway.
    for (const QString& path :
         QStringList{QLibraryInfo::path(QLibraryInfo::PluginsPath)} + QCoreApplication::libraryPaths())
        searched += path + QStringLiteral("/platforms");
    searched.removeDuplicates();
    return searched;
}

// Whether `folder` holds a platform plugin whose name starts with `start`. Compared by hand:
// a wildcard in QDir's name filters compiles a regular expression, whose library then
// took half a megabyte of every start's memory.
bool HasPluginStartingWith(const QString& folder, const QString& start)
{
    const QStringList around = PlatformPluginFile(QStringLiteral("*")).split(u'*');
    for (QDirIterator files(folder, QDir::Files); files.hasNext();) {
        const QString name = files.nextFileInfo().fileName();
        if (name.startsWith(around.front() + start) && name.endsWith(around.back()))
            return true;
    }
    return false;
}

QtSettings CurrentSettings(std::span<const std::string> arguments)
{
    QtSettings settings;
    settings.scaleFactor = Environment("QT_SCALE_FACTOR");
    settings.screenFactors = Environment("QT_SCREEN_SCALE_FACTORS");
    settings.styleSheet = QtOptionValue(arguments, "stylesheet");
    if (settings.styleSheet) {
        const QFileInfo sheet(QString::fromLocal8Bit(*settings.styleSheet));
        settings.styleSheetFile = !sheet.exists()  ? QtSettings::File::Missing
                                  : sheet.isFile() ? QtSettings::File::Regular
                                                   : QtSettings::File::Other;
        settings.styleSheetBytes = static_cast<std::uintmax_t>(std::max<qint64>(sheet.size(), 0));
    }
    settings.platform = QtOptionValue(arguments, "platform");
    if (!settings.platform)
        settings.platform = Environment("QT_QPA_PLATFORM");
    settings.runtimeDir = Environment("XDG_RUNTIME_DIR");
    settings.waylandDisplay = Environment("WAYLAND_DISPLAY");
    settings.runtimeDirIsFolder = settings.runtimeDir
                                  && QFileInfo(QString::fromLocal8Bit(*settings.runtimeDir)).isDir();
    // The "wayland" platform comes as libqwayland-generic.so, "wayland-egl" as libqwayland-egl.so.
    const QString plugins = PlatformPluginFolder();
    settings.waylandInstalled = plugins.isEmpty() || HasPluginStartingWith(plugins, QStringLiteral("wayland"));
    settings.openFileLimit = OpenFileLimit();
    settings.platformPlugins = PlatformPluginsToCheck(SearchedPluginFolders(arguments));
    return settings;
}

// What the start knows of the system when the platform layer fails.
StartFacts CurrentFacts()
{
    StartFacts facts;
    facts.display = QtOptionValue(startupLog.arguments, "display").value_or(Environment("DISPLAY").value_or(""));
    facts.memoryLimitKiB = MemoryLimitKiB();
    facts.processLimit = ProcessLimit();
    facts.installedPlugins = PlatformPluginFolder().toStdString();
    // Asked of the one file, not listed: a start that fails for want of memory could not
    // list the folder (then every plugin looked missing, an installed one too).
    facts.installed = [folder = facts.installedPlugins](const std::string& plugin) {
        return !folder.empty()
               && QFileInfo::exists(QString::fromStdString(folder) + u'/'
                                    + PlatformPluginFile(QString::fromStdString(plugin)));
    };
    const QStringList searched = SearchedPluginFolders(startupLog.arguments);
    for (const QString& folder : searched)
        facts.searchedPlugins.push_back(QDir::cleanPath(folder).toStdString());
    facts.loadError = [searched](const std::string& plugin) {
        for (const QString& folder : searched) {
            const QString file = folder + u'/' + PlatformPluginFile(QString::fromStdString(plugin));
            if (QFileInfo::exists(file)) {
                QLibrary library(file);
                return library.load() ? std::string() : library.errorString().toStdString();
            }
        }
        return std::string();
    };
    return facts;
}

void LogMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const std::string text = message.toStdString();
    if (type == QtFatalMsg) {
        // Qt would abort() after this message; a failed start is one line and a plain exit.
        if (!startupLog.started)
            Fail(StartFailureCause(startupLog.platform, text, CurrentFacts()));
        Stop(Escaped(text, ShownMessage));
    }
    // Without the thread the window would wait for it for ever.
    if (const auto cause = ThreadFailureCause(text,
                                              {.memoryLimitKiB = MemoryLimitKiB(), .processLimit = ProcessLimit()}))
        Fail(*cause);
    // Qt exits after this one, and Xlib would add its own lines on the way out.
    if (const auto cause = BrokenConnectionCause(text))
        Stop(*cause);
    const std::string formatted = qFormatLogMessage(type, context, message).toStdString();
    if (startupLog.started) {
        std::fprintf(stderr, "%s\n", Escaped(formatted).c_str());
        return;
    }
    const bool platform = (context.category && std::string_view(context.category).starts_with("qt.qpa"))
                          || message.startsWith(QLatin1String("Failed to create wl_display"));
    if (platform)
        startupLog.platform.push_back(text);
    else
        startupLog.others.push_back(formatted);
}

void UseQtTranslations()
{
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"), QtTranslationsFolder()))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

// What waits for the window's first paint: the end of the start's deadline (until then a
// platform can still hang, as Qt's xcb plugin does inside the window's creation when memory
// runs out), and the window icon, whose decoding costs more than anything else on the way
// there; the title bar and the taskbar take it up then.
class TFirstPaint : public QObject
{
public:
    explicit TFirstPaint(QWindow* window)
        : window_(window)
    {
        window_->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The expose paints the window at once; the icon follows on the next turn.
        if (watched == window_ && event->type() == QEvent::Expose && window_->isExposed()) {
            window_->removeEventFilter(this);
            QTimer::singleShot(0, this, [] {
                StopStartDeadline();
                QApplication::setWindowIcon(WindowIcon());
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWindow* window_;
};

} // namespace

QIcon WindowIcon()
{
    // One rendering: of those measured (both renderings, this one, the icon theme's), it
    // costs least; desktops that match the window to its menu entry show the theme's
    // installed icon anyway, at any size. Its pixels are stored as they are, uncompressed:
    // decoding the PNG brought libpng and zlib into memory, 190 KB of the start's peak.
    constexpr int WindowIconSide = 48;
    constexpr qint64 WindowIconBytes = qint64{WindowIconSide} * WindowIconSide * 4;
    const QResource pixels(QStringLiteral(":/icons/48.rgba"));
    if (pixels.compressionAlgorithm() != QResource::NoCompression || pixels.size() != WindowIconBytes)
        return {};
    const QImage image(pixels.data(), WindowIconSide, WindowIconSide, QImage::Format_RGBA8888);
    return QIcon(QPixmap::fromImage(image));
}

void PrepareApplication()
{
    UseDialogFont();
    QAccessible::installFactory(SummaryAccessibleFactory);
    QAccessible::installFactory(WindowAccessibleFactory);
    // The desktop entry names the window as the X11 class "vorlands" (StartupWMClass) and
    // as the Wayland app id VORLANDS_APP_ID, whatever the program was started as.
    QCoreApplication::setApplicationName(QStringLiteral("vorlands"));
    QGuiApplication::setDesktopFileName(QStringLiteral(VORLANDS_APP_ID));
    // The window keeps its form's left-to-right layout in every language: a right-to-left
    // translation of Qt's own strings does not mirror it; only -reverse, asked for, does.
    // Until a translation is installed the direction is right to left only for -reverse.
    const Qt::LayoutDirection asked = QGuiApplication::layoutDirection();
    UseQtTranslations();
    QGuiApplication::setLayoutDirection(asked);
}

int RunWindow(int& argc, char** argv, std::string thousandsSep)
{
    // The stack on its own first: gathering the other settings overflowed a stack of 32 KiB.
    if (const auto unusable = UnusableSettings({.stackLimitKiB = StackLimitKiB()}))
        Fail(*unusable);
    startupLog.arguments.assign(argv, argv + argc);
    if (const auto unusable = UnusableSettings(CurrentSettings(startupLog.arguments)))
        Fail(*unusable);
    PrepareSession();
    StopWhenMemoryRunsOut();
    // With memory limited, Qt's D-Bus thread and others fault on an allocation they do not
    // check, and GLib traps on one; without a limit a fault stays the crash it is, core
    // and all.
    if (const unsigned long long limit = MemoryLimitKiB(); limit != 0)
        StopOnMemoryFault("vorlands: " + MemoryFaultCause(limit));
    qInstallMessageHandler(LogMessages);
    StartDeadline("vorlands: cannot open the window: " + StalledStartCause(StartSeconds, MemoryLimitKiB()),
                  StartSeconds);
    QApplication app(argc, argv);
    const std::string platform = QGuiApplication::platformName().toStdString();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        Fail("the Qt platform plugin " + Quoted(platform) + " has no screen");
    // Qt draws widgets into images of 15 bits a pixel or more; on a screen of fewer it
    // shows a window it never paints, and the first click crashes it.
    if (screen->depth() < LeastScreenDepth)
        Fail("the screen has " + std::to_string(screen->depth()) + "-bit colour, and the window needs "
             + std::to_string(LeastScreenDepth) + "-bit colour or more");
    startupLog.started = true;
    for (const std::string& line : std::exchange(startupLog.others, {}))
        std::fprintf(stderr, "%s\n", Escaped(line).c_str());

    PrepareApplication();
    // vkkhrdisplay shows Vulkan surfaces only: the window would never appear.
    if (platform == "vkkhrdisplay")
        Fail("the Qt platform plugin " + Quoted(platform) + " shows only Vulkan surfaces, not this window");
    TForm1 Form1(std::move(thousandsSep));
    Form1.show();
    TFirstPaint firstPaint(Form1.windowHandle());
    return app.exec();
}
