#include "host/register_plugins.h"

#include "host/plugins/desktop_plugins.h"
#include "host/plugins/qt_connectivity.h"
#include "host/plugins/qt_window_manager.h"

namespace host {

void registerPlugins(platform::PluginRegistry& registry, const QString& assetsDir,
                     std::function<void(QWindow*)> onFirstFrame) {
    registry.add<platform::AudioPlayer>(std::make_unique<QtAudioPlayer>(QDir(assetsDir)));
    registry.add<platform::Connectivity>(std::make_unique<QtConnectivity>());
    registry.add<platform::FileSelector>(std::make_unique<QtFileSelector>());
    registry.add<platform::PushMessaging>(std::make_unique<DesktopPushMessaging>());
    registry.add<platform::Permissions>(std::make_unique<DesktopPermissions>());
    registry.add<platform::ScreenGeometry>(std::make_unique<QtScreenGeometry>());
    registry.add<platform::Share>(std::make_unique<DesktopShare>());
    registry.add<platform::UrlLauncher>(std::make_unique<QtUrlLauncher>());
    registry.add<platform::WindowManager>(
        std::make_unique<QtWindowManager>(std::move(onFirstFrame)));
    registry.add<platform::WakeLock>(std::make_unique<DesktopWakeLock>());
}

} // namespace host
