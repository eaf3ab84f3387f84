/*
 * Splits the process's own command line and leaves argv unread; if the split fails, the list is
 * empty.
 */
#include "ProgramArguments.h"

#include <QString>

#include <windows.h>

#include <shellapi.h>

std::vector<std::string> ProgramArguments(int, char*[])
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide && i < count; ++i)
        arguments.push_back(QString::fromWCharArray(wide[i]).toStdString());
    // The strings and their pointer array are one block, freed together.
    LocalFree(wide);
    return arguments;
}
