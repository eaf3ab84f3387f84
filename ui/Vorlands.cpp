#include "U_Vorlands.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLocale>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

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

// The window is laid out for the classic Windows dialog font, "MS Sans Serif" at 8 pt,
// and its captions fill their fixed boxes to the pixel. Debian's fonts-wine has a face of
// the same name and metrics; without either, a narrow sans keeps every caption whole.
void UseDialogFont()
{
    const QString family = QStringLiteral("MS Sans Serif");
    if (!QFontDatabase::families().contains(family))
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf"));
    QFont::insertSubstitutions(family, {QStringLiteral("Liberation Sans Narrow"),
                                        QStringLiteral("Nimbus Sans Narrow"), QStringLiteral("Arial Narrow")});
}

} // namespace

int main(int argc, char* argv[])
{
    const QtMessageHandler previous = qInstallMessageHandler(StartupMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);

    UseDialogFont();

    TForm1 Form1(LocaleThousandsSeparator(QLocale::system()));
    Form1.show();
    return app.exec();
}
