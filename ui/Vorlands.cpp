/*
 * Parses the arguments once, then hands over to the window or the command-line run, each given the
 * system locale's thousands separator.
 */
#include "CommandLine.h"
#include "Startup.h"
#include "U_Vorlands.h"

#include <QLocale>

#include <string_view>
#include <vector>

int main(int argc, char* argv[])
{
    // With argc 0 there is no program name to skip, and the range is empty.
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const Invocation invocation = ParseArguments(arguments);
    std::string thousandsSep = LocaleThousandsSeparator(QLocale::system());
    if (invocation.action == Invocation::Action::OpenWindow)
        return RunWindow(argc, argv, std::move(thousandsSep));
    return RunCommandLine(invocation, thousandsSep);
}
