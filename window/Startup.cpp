#include "Startup.h"

#include "Desktop.h"
#include "Quoted.h"
#include "SummaryAccessible.h"
#include "U_Vorlands.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace {

// What was logged while the application object connected to the display. A message
// handler is a plain function, so this lives at file level; it is used only during
// that constructor.
struct StartupLog
{
    std::vector<std::string> platform; // the platform layer's own words, for a failure
    std::vector<std::string> others;   // everything else, printed once the start is through
};
StartupLog startupLog;

void CollectStartupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        // Qt would abort() after this message; a failed start is one line and a plain exit.
        const std::string cause = StartFailureCause(startupLog.platform, message.toStdString());
        std::fprintf(stderr, "vorlands: cannot open the window: %s\n", cause.c_str());
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    const bool platform = (context.category && std::string_view(context.category).starts_with("qt.qpa"))
                          || message.startsWith(QLatin1String("Failed to create wl_display"));
    if (platform)
        startupLog.platform.push_back(message.toStdString());
    else
        startupLog.others.push_back(qFormatLogMessage(type, context, message).toStdString());
}

void UseQtTranslations()
{
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

// What follows `lead` in the first message that has it, up to a double quote or the
// end; nothing when no message has it.
std::optional<std::string> After(std::span<const std::string> messages, std::string_view lead)
{
    for (const std::string& message : messages) {
        const std::size_t start = message.find(lead);
        if (start != std::string::npos)
            return message.substr(start + lead.size(), message.find('"', start + lead.size()) - start - lead.size());
    }
    return std::nullopt;
}

// Sets the window icon once the window is first painted: decoding it costs more than
// anything else on the way there. The title bar and the taskbar take it up then.
class TIconOnFirstPaint : public QObject
{
public:
    explicit TIconOnFirstPaint(QWindow* window)
        : window_(window)
    {
        window_->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The expose paints the window at once; the icon follows on the next turn.
        if (watched == window_ && event->type() == QEvent::Expose && window_->isExposed()) {
            window_->removeEventFilter(this);
            QTimer::singleShot(0, this, [] { QApplication::setWindowIcon(WindowIcon()); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWindow* window_;
};

} // namespace

std::string StartFailureCause(std::span<const std::string> platformMessages, std::string_view fatal)
{
    if (const auto missing = After(platformMessages, "Could not find the Qt platform plugin \"")) {
        if (const std::string source = PluginSource(*missing); !source.empty())
            return "the Qt platform plugin " + Quoted(*missing) + " is not installed (" + source + ")";
        std::string cause = "there is no Qt platform plugin " + Quoted(*missing);
        const std::string_view lead = "Available platform plugins are: ";
        if (const std::size_t list = fatal.find(lead); list != std::string_view::npos) {
            std::string_view names = fatal.substr(list + lead.size());
            cause += " (there are: " + Quoted(names.substr(0, names.find_first_of(".\n")), 200) + ")";
        }
        return cause;
    }
    if (const auto display = After(platformMessages, "could not connect to display ")) {
        if (display->empty())
            return "no display (DISPLAY is not set)";
        return "the X display " + Quoted(*display) + " cannot be reached or refused the connection";
    }
    if (After(platformMessages, "Failed to create wl_display"))
        return "no Wayland compositor answers (is WAYLAND_DISPLAY right?)";
    if (const auto plugin = After(platformMessages, "Could not load the Qt platform plugin \""))
        return "the Qt platform plugin " + Quoted(*plugin) + " could not start";
    return "the platform layer stopped: " + Quoted(fatal.substr(0, fatal.find('\n')));
}

QIcon WindowIcon()
{
    // One rendering: of those measured (both renderings, this one, the icon theme's), it
    // costs least; desktops that match the window to its menu entry show the theme's
    // installed icon anyway, at any size. Read as the PNG it is: left to guess the format,
    // Qt would load its GIF, ICO and JPEG plugins to ask them.
    QImageReader reader(QStringLiteral(":/icons/48.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

void PrepareApplication()
{
    UseDialogFont();
    QAccessible::installFactory(SummaryAccessibleFactory);
    // The desktop entry names the window as the X11 class "vorlands" (StartupWMClass) and
    // as the Wayland app id VORLANDS_APP_ID, whatever the program was started as.
    QCoreApplication::setApplicationName(QStringLiteral("vorlands"));
    QGuiApplication::setDesktopFileName(QStringLiteral(VORLANDS_APP_ID));
    UseQtTranslations();
}

int RunWindow(int& argc, char** argv, std::string thousandsSep)
{
    PrepareSession();
    qInstallMessageHandler(CollectStartupMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    for (const std::string& line : std::exchange(startupLog, {}).others)
        std::fprintf(stderr, "%s\n", line.c_str());

    PrepareApplication();
    TForm1 Form1(std::move(thousandsSep));
    Form1.show();
    TIconOnFirstPaint icon(Form1.windowHandle());
    return app.exec();
}
