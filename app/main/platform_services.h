#pragma once

#include "platform/plugin_registry.h"

// Where the application finds the plug-ins the host (or a test) registered.
class PlatformServices {
public:
    static void setRegistry(platform::PluginRegistry* registry);
    static platform::PluginRegistry* registry();

    // nullptr when no registry or no such plug-in is there.
    template <class Interface> static Interface* get() {
        return registry() ? registry()->get<Interface>() : nullptr;
    }

    // The operating system's light or dark preference, false when nobody can tell.
    static bool systemPrefersDark();
};
