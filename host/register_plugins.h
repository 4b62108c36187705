#pragma once

#include "platform/plugin_registry.h"

#include <QString>
#include <functional>
#include <string_view>

class QWindow;

namespace host {

// What the host's plug-ins are made with.
struct PluginContext {
    QString assetsDir;
    // Runs once the application's window has drawn its first frame.
    std::function<void(QWindow*)> onFirstFrame;
    // On Windows, the host window's content: the application's window goes inside it.
    QWindow* hostContent = nullptr;
};

// Registers the plug-in with the registrar name `name` (see kPluginOrder); false for a name the
// host has no plug-in for.
bool registerPlugin(std::string_view name, platform::PluginRegistry& registry,
                    const PluginContext& context);

// Registers the host's plug-ins in their fixed order. `onFirstFrame` runs once the application's
// window has drawn its first frame.
void registerPlugins(platform::PluginRegistry& registry, const QString& assetsDir,
                     std::function<void(QWindow*)> onFirstFrame);

} // namespace host
