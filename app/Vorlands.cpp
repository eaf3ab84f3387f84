/*
 * Marks the program as running, parses its arguments, then hands over to one of two modules loaded
 * on demand, the window's or the command line's. The module's result becomes the exit status.
 */
#include "CommandLineModule.h"
#include "LocaleSeparator.h"
#include "ModuleLoader.h"
#include "ProgramArguments.h"
#include "RunningMark.h"
#include "WindowModule.h"

#include <QLocale>

#include <string>
#include <string_view>
#include <vector>

int main(int argc, char* argv[])
{
    MarkRunning();
    const std::vector<std::string> given = ProgramArguments(argc, argv);
    // The views borrow the strings in given, which must therefore outlive their use; it lasts
    // until main returns.
    const Invocation invocation = ParseArguments(std::vector<std::string_view>(given.begin(), given.end()));
    const std::string thousandsSep = LocaleThousandsSeparator(QLocale::system());
    // Each of the two is loaded only when wanted: the window's process maps no GMP, the
    // command line's no Qt GUI.
    if (invocation.action == Invocation::Action::OpenWindow) {
        const auto run = LoadEntry<WindowEntry>(VORLANDS_WINDOW_MODULE, WindowEntryPoint, "open the window",
                                                "its window's module");
        // A null run has already been reported by the loader, so only status 1 is left to return.
        return run ? run(&argc, argv, thousandsSep.c_str()) : 1;
    }
    const auto run = LoadEntry<CommandLineEntry>(VORLANDS_CLI_MODULE, CommandLineEntryPoint, "run the command line",
                                                 "its command line's module");
    return run ? run(&invocation, thousandsSep.c_str()) : 1;
}
