/*
 * Turns plug-in names into plug-in objects and puts them in a registry that owns them.
 * registerPlugins walks the fixed name list and hands each name to registerPlugin, which picks the
 * implementation and stores it under its platform interface. One PluginContext serves the whole
 * walk and supplies what the audio player and the window manager are built with.
 */
#include "host/register_plugins.h"

#include "host/plugin_order.h"
#include "host/plugins/desktop_plugins.h"
#include "host/plugins/qt_audio_player.h"
#include "host/plugins/qt_connectivity.h"
#include "host/plugins/qt_window_manager.h"

namespace host {

bool registerPlugin(std::string_view name, platform::PluginRegistry& registry,
                    const PluginContext& context) {
    // Names are compared by content, and each branch registers under the interface type whose
    // kName it tested; a new plug-in needs its own branch here as well as its name in
    // kPluginOrder.
    if (name == platform::AudioPlayer::kName)
        registry.add<platform::AudioPlayer>(
            std::make_unique<QtAudioPlayer>(QDir(context.assetsDir)));
    else if (name == platform::Connectivity::kName)
        registry.add<platform::Connectivity>(std::make_unique<QtConnectivity>());
    else if (name == platform::FileSelector::kName)
        registry.add<platform::FileSelector>(std::make_unique<QtFileSelector>());
    else if (name == platform::PushMessaging::kName)
        registry.add<platform::PushMessaging>(std::make_unique<DesktopPushMessaging>());
    else if (name == platform::Permissions::kName)
        registry.add<platform::Permissions>(std::make_unique<DesktopPermissions>());
    else if (name == platform::ScreenGeometry::kName)
        registry.add<platform::ScreenGeometry>(std::make_unique<QtScreenGeometry>());
    else if (name == platform::Share::kName)
        registry.add<platform::Share>(std::make_unique<DesktopShare>());
    else if (name == platform::UrlLauncher::kName)
        registry.add<platform::UrlLauncher>(std::make_unique<QtUrlLauncher>());
    else if (name == platform::WindowManager::kName)
        registry.add<platform::WindowManager>(
            std::make_unique<QtWindowManager>(context.onFirstFrame, context.hostContent));
    else if (name == platform::WakeLock::kName)
        registry.add<platform::WakeLock>(std::make_unique<DesktopWakeLock>());
    else
        return false;
    return true;
}

void registerPlugins(platform::PluginRegistry& registry, const QString& assetsDir,
                     std::function<void(QWindow*)> onFirstFrame) {
    // The null host content means the window manager gets no window to put the application's
    // inside.
    const PluginContext context{assetsDir, std::move(onFirstFrame), nullptr};
    // The result is not looked at: a name without a branch is passed over and the walk goes on.
    for (const std::string_view name : kPluginOrder)
        registerPlugin(name, registry, context);
}

} // namespace host
