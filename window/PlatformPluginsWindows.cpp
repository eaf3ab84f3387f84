#include "PlatformPlugins.h"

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
