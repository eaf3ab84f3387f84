/*
 * Lists the platform plugins that can be found, for a program with a standard error but no console
 * window. File names are turned into plugin names by the same pair of functions that builds the
 * search pattern, so the two must stay each other's inverse.
 */
#include "PlatformPlugins.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

#include <algorithm>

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
    // "qwindows.dll" loses its "q" and then its ".dll", leaving "windows".
    return file.mid(1).chopped(4);
}

std::optional<std::vector<std::string>> PlatformPluginsToCheck(const QStringList& folders)
{
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (GetConsoleWindow() != nullptr || error == nullptr || error == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::wstring program(MAX_PATH, L'\0');
    DWORD length = 0;
    // A result equal to the buffer's size means the path was cut short, so the buffer doubles and
    // the call is repeated; a shorter result is the path's real length.
    while ((length = GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()))) == program.size())
        program.resize(program.size() * 2);
    program.resize(length);
    QStringList searched = folders;
    searched += QFileInfo(QString::fromStdWString(program)).absolutePath() + QStringLiteral("/platforms");
    std::vector<std::string> plugins;
    for (const QString& folder : searched)
        for (const QString& file : QDir(folder).entryList({PlatformPluginFile(QStringLiteral("*"))}, QDir::Files)) {
            // Windows ignores case in file names, so "QWindows.DLL" must also come out as
            // "windows".
            const std::string name = PlatformPluginName(file).toLower().toStdString();
            // A plugin present in several folders is listed once, at its first place.
            if (std::find(plugins.begin(), plugins.end(), name) == plugins.end())
                plugins.push_back(name);
        }
    return plugins;
}
