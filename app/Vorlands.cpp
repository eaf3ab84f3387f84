#include "CommandLine.h"
#include "LocaleSeparator.h"
#include "WindowLoader.h"

#include <QLocale>

#include <string>
#include <string_view>
#include <vector>

int main(int argc, char* argv[])
{
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const Invocation invocation = ParseArguments(arguments);
    const std::string thousandsSep = LocaleThousandsSeparator(QLocale::system());
    if (invocation.action == Invocation::Action::OpenWindow)
        return OpenWindow(argc, argv, thousandsSep);
    return RunCommandLine(invocation, thousandsSep);
}
