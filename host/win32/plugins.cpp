/*
 * Pairs each plug-in entry with the registrar the controller holds under its name, in the order of
 * the span.
 */
#include "host/win32/plugins.h"

#include "host/win32/embedding.h"

#include <cstdio>

namespace win32 {

PluginRegistrar* registrarFor(ViewController* controller, std::string_view name) {
    if (!controller || !controller->hasEngine()) {
        std::fputs("Cannot get plugin registrar on an engine that isn't running; call Run first.\n",
                   stderr);
        std::fflush(stderr);
        return nullptr;
    }
    return controller->registrar(name);
}

void registerPlugins(ViewController* controller, std::span<const PluginEntry> plugins) {
    // Without a running engine registerWith is still called, with nullptr, so callers check the
    // engine first as HostWindow::onCreate does.
    for (const PluginEntry& plugin : plugins)
        plugin.registerWith(registrarFor(controller, plugin.name));
}

} // namespace win32
