/*
 * Answers questions about Qt's platform plugins from a fixed table, a folder set at build time and
 * the "libq" and ".so" around a plugin's name.
 */
#include "PlatformPlugins.h"

#include <array>
#include <utility>

namespace {

// Debian's packages of the platform plugins that Qt 6 names.
// clang-format off
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> PluginPackages{{
    {"wayland", "qt6-wayland"}, {"wayland-egl", "qt6-wayland"},
    {"xcb", "qt6-qpa-plugins"}, {"eglfs", "qt6-qpa-plugins"}, {"linuxfb", "qt6-qpa-plugins"},
    {"minimal", "qt6-qpa-plugins"}, {"minimalegl", "qt6-qpa-plugins"}, {"offscreen", "qt6-qpa-plugins"},
    {"vnc", "qt6-qpa-plugins"}, {"vkkhrdisplay", "qt6-qpa-plugins"},
}};
// clang-format on

} // namespace

std::string PluginSource(std::string_view plugin)
{
    // The whole name must match, so "wayland-egl" needs its own entry beside "wayland".
    for (const auto& [name, package] : PluginPackages)
        if (plugin == name)
            return "Debian package " + std::string(package);
    return {};
}

QString PlatformPluginFolder()
{
    return QStringLiteral(VORLANDS_QT_PLATFORM_PLUGINS);
}

QString PlatformPluginFile(const QString& plugin)
{
    return QStringLiteral("libq") + plugin + QStringLiteral(".so");
}

QString PlatformPluginName(const QString& file)
{
    // From "libqxcb.so" the first cut leaves "xcb.so" and the second "xcb"; the name must have
    // both parts, as chopped needs three characters to remove.
    return file.mid(4).chopped(3);
}

std::optional<std::vector<std::string>> PlatformPluginsToCheck(const QStringList&)
{
    return std::nullopt;
}
