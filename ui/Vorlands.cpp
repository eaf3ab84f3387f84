#include "U_Vorlands.h"

#include <QApplication>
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
