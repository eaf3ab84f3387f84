#pragma once

#include <QString>

#include <string>
#include <string_view>

// Where a platform plugin that Qt did not find comes from ("Debian package qt6-wayland"),
// or nothing for one the system does not have.
std::string PluginSource(std::string_view plugin);

// The folder the system's Qt platform plugins are installed in (empty where they come
// with the program), and a plugin's file name there and back: "xcb" is "libqxcb.so".
QString PlatformPluginFolder();
QString PlatformPluginFile(const QString& plugin);
QString PlatformPluginName(const QString& file);
