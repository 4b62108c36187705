/*
 * Keeps the registry pointer that get() searches, without owning it; systemPrefersDark() answers
 * false while no window manager is registered.
 */
#include "main/platform_services.h"

#include "platform/window_manager.h"

namespace {
platform::PluginRegistry* g_registry = nullptr;
}

void PlatformServices::setRegistry(platform::PluginRegistry* registry) {
    g_registry = registry;
}

platform::PluginRegistry* PlatformServices::registry() {
    return g_registry;
}

bool PlatformServices::systemPrefersDark() {
    auto* window = get<platform::WindowManager>();
    return window && window->systemPrefersDark();
}
