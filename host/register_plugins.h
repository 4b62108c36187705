#pragma once

#include "platform/plugin_registry.h"

#include <QString>
#include <functional>

class QWindow;

namespace host {

// Registers the host's plug-ins in their fixed order. `onFirstFrame` runs once the application's
// window has drawn its first frame.
void registerPlugins(platform::PluginRegistry& registry, const QString& assetsDir,
                     std::function<void(QWindow*)> onFirstFrame);

} // namespace host
