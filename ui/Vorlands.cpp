#include "U_Vorlands.h"

#include "Courses.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QLocale>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

constexpr int BadArguments = 2;

// While the application object connects to the display, a missing display is a fatal
// Qt message followed by abort(); turn it into one line on stderr and a plain exit.
void StartupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fputs("vorlands: cannot open a window: no usable display "
                   "(is DISPLAY or WAYLAND_DISPLAY set?)\n", stderr);
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    // The platform plugins explain the failure at length before the fatal message.
    if (context.category && std::strncmp(context.category, "qt.qpa", 6) == 0)
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

int Refuse(const QString& problem)
{
    std::fprintf(stderr, "vorlands: %s (see vorlands --help)\n", qPrintable(problem));
    return BadArguments;
}

// The option's one value as a plain decimal integer within [low, high], as the window's
// entries allow.
std::optional<int> Limited(const QCommandLineParser& parser, const QCommandLineOption& option,
                           int low, int high, QString& problem)
{
    const QStringList values = parser.values(option);
    const QString name = "--" + option.names().constFirst();
    if (values.size() > 1) {
        problem = name + " is given more than once";
        return std::nullopt;
    }
    const QString& text = values.constFirst();
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]{1,10}$"));
    bool ok = decimal.match(text).hasMatch();
    const qlonglong value = ok ? text.toLongLong(&ok) : 0;
    if (!ok || value < low || value > high) {
        problem = QStringLiteral("%1 wants a whole number from %2 to %3, not '%4'").arg(name).arg(low).arg(high).arg(text);
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// Any argument at all: the command line, and no window. Prints the result lines for
// --holes and --par, or the help or the version.
int RunCommandLine(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vorlands"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VORLANDS_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "How many Vorlands? Lists every mix of par-3, par-4 and par-5 holes that makes a golf "
        "course of H holes with a total par of P, and in how many ways each mix can be laid "
        "out over the numbered holes. Without arguments it opens its window."));
    // Not addHelpOption(): it would offer --help-all for Qt's own options, which this
    // command line does not take.
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Displays this help and exits."));
    parser.addOption(helpOption);
    parser.addVersionOption();
    const QCommandLineOption holesOption(QStringLiteral("holes"), QStringLiteral("Number of holes, 1 to 19."),
                                         QStringLiteral("H"));
    const QCommandLineOption parOption(QStringLiteral("par"), QStringLiteral("Total par, 1 to 144."),
                                       QStringLiteral("P"));
    parser.addOption(holesOption);
    parser.addOption(parOption);

    if (!parser.parse(app.arguments())) {
        QString error = parser.errorText();
        if (error.endsWith(u'.'))
            error.chop(1);
        return Refuse(error);
    }
    if (parser.isSet(helpOption))
        parser.showHelp(EXIT_SUCCESS);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    if (!parser.positionalArguments().isEmpty())
        return Refuse(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().constFirst()));
    if (!parser.isSet(holesOption) || !parser.isSet(parOption))
        return Refuse(QStringLiteral("--holes and --par go together"));

    QString problem;
    const std::optional<int> holes = Limited(parser, holesOption, 1, 19, problem);
    const std::optional<int> par = holes ? Limited(parser, parOption, 1, 144, problem) : std::nullopt;
    if (!par)
        return Refuse(problem);

    FindCourses(*holes, *par, [](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    }, LocaleThousandsSeparator(QLocale::system()));
    // A full disk or a closed pipe must not pass for an answer.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs("vorlands: cannot write the result lines\n", stderr);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1)
        return RunCommandLine(argc, argv);

    const QtMessageHandler previous = qInstallMessageHandler(StartupMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);
    QGuiApplication::setDesktopFileName(QStringLiteral(VORLANDS_APP_ID));
    QIcon icon;
    for (const char* size : {"48", "256"})
        icon.addFile(QStringLiteral(":/icons/%1/" VORLANDS_APP_ID ".png").arg(QLatin1String(size)));
    QApplication::setWindowIcon(icon);

    UseDialogFont();
    TForm1 Form1(LocaleThousandsSeparator(QLocale::system()));
    Form1.show();
    return app.exec();
}
