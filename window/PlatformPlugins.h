#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include <string>
#include <string_view>
#include <vector>

// Where a platform plugin that Qt did not find comes from ("Debian package qt6-wayland"),
// or nothing for one the system does not have.
std::string PluginSource(std::string_view plugin);

// The folder the system's Qt platform plugins are installed in (empty where they come
// with the program), and a plugin's file name there and back: "xcb" is "libqxcb.so".
QString PlatformPluginFolder();
QString PlatformPluginFile(const QString& plugin);
QString PlatformPluginName(const QString& file);

// The platform plugins in `folders` (the ones Qt searches) and beside the program, where the
// start must look for the one asked for itself: on Windows, where Qt tells of a plugin it
// cannot find in a message box that waits for a click unless a console window shows, when
// the program has a standard error to say so on (the console twin in a script). Nothing
// where Qt's own messages come first: Linux, and a Windows program with a console window
// or with nowhere to write (started from Explorer, it keeps Qt's box).
std::optional<std::vector<std::string>> PlatformPluginsToCheck(const QStringList& folders);
