#include "CommandLine.h"
#include "LocaleSeparator.h"
#include "ProgramArguments.h"
#include "RunningMark.h"
#include "WindowLoader.h"

#include <QLocale>

#include <string>
#include <string_view>
#include <vector>

int main(int argc, char* argv[])
{
    MarkRunning();
    const std::vector<std::string> given = ProgramArguments(argc, argv);
    const Invocation invocation = ParseArguments(std::vector<std::string_view>(given.begin(), given.end()));
    const std::string thousandsSep = LocaleThousandsSeparator(QLocale::system());
    if (invocation.action == Invocation::Action::OpenWindow)
        return OpenWindow(argc, argv, thousandsSep);
    return RunCommandLine(invocation, thousandsSep);
}
