#include "Desktop.h"

#include <QFontDatabase>
#include <QStringList>

// Windows has no session to join, and the platform plugins come with the program.

void PrepareSession() { }

// Memory limits and platforms that hang are Linux's.
void StartDeadline(std::string, unsigned) { }

void StopStartDeadline() { }

unsigned long long MemoryLimitKiB()
{
    return 0;
}

void StopOnMemoryFault(std::string) { }

void UseDialogFont() { }

// Windows has "MS Sans Serif" as a bitmap face, but Qt asks bitmap faces for a size by
// their character height where it lists them by their cell height, and so gets the 10-pt
// strike for 8 pt, which clips the captions. Windows' TrueType edition of the face,
// "Microsoft Sans Serif", has the same 8-pt metrics. Where neither is there (Wine has only
// a bitmap face of the name) a narrow sans stands in, as on Linux.
QFont DialogFont(const QFont& designed)
{
    QFont font = designed;
    if (QFontDatabase::isSmoothlyScalable(designed.family()))
        return font;
    if (QFontDatabase::hasFamily(DialogFaceFamily()))
        font.setFamilies({DialogFaceFamily()});
    else
        font.setFamilies({QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow")});
    return font;
}

QString DialogFaceFamily()
{
    return QStringLiteral("Microsoft Sans Serif");
}

bool DialogFaceAvailable(double)
{
    return QFontDatabase::hasFamily(DialogFaceFamily());
}

std::string PluginSource(std::string_view plugin)
{
    if (plugin == "windows")
        return "platforms\\qwindows.dll beside the program";
    return {};
}

// The plugins come with the program, in the folder Qt looks in first.
QString PlatformPluginFolder()
{
    return {};
}

QString PlatformPluginFile(const QString& plugin)
{
    return QStringLiteral("q") + plugin + QStringLiteral(".dll");
}

QString PlatformPluginName(const QString& file)
{
    return file.mid(1).chopped(4);
}
