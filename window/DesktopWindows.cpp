#include "Desktop.h"

// Windows has the dialog face itself, as the window was designed on it, and no session to
// join; the platform plugins come with the program.

void PrepareSession() {}

void UseDialogFont() {}

bool DialogFaceAvailable(double)
{
    return true;
}

std::string PluginSource(std::string_view plugin)
{
    if (plugin == "windows")
        return "platforms\\qwindows.dll beside the program";
    return {};
}
